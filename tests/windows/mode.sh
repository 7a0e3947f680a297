# The Windows mode of the test scripts, sourced by them: when the binary under test is a .exe,
# it runs under Wine through the build's wine.sh, and the folders of LD_LIBRARY_PATH become its
# library search path (WINEPATH), where Windows looks for a DLL after the executable's folder.
# Sets MODE_WINDOWS (0 or 1) and LANCEUR_VARNOK (the words to put before the binary). The
# scripts of a case get in VARNOK_SCRIPTS what they run as "$VARNOK": the binary itself, or in
# Windows mode the build's varnok script (varnok.exe under Wine, its console with LF line ends).

MODE_WINDOWS=0
LANCEUR_VARNOK=()
VARNOK_SCRIPTS=${VARNOK:-}
if [[ ${VARNOK:-} == *.exe ]]; then
  MODE_WINDOWS=1
  LANCEUR_VARNOK=("$(dirname "$VARNOK")/wine.sh")
  VARNOK_SCRIPTS=$(dirname "$VARNOK")/varnok
fi

# The Windows path of a Unix path, through Wine's drive Z: (the root).
chemin_windows() {
  local chemin
  chemin=$(realpath -m "$1")
  printf 'Z:%s' "${chemin//\//\\}"
}

# WINEPATH from LD_LIBRARY_PATH, in Windows mode.
bibliotheques_windows() {
  [ "$MODE_WINDOWS" = 1 ] && [ -n "${LD_LIBRARY_PATH:-}" ] || return 0
  local dossier chemins=() dossiers
  IFS=: read -r -a dossiers <<< "$LD_LIBRARY_PATH"
  for dossier in "${dossiers[@]}"; do
    [ -n "$dossier" ] && chemins+=("$(chemin_windows "$dossier")")
  done
  WINEPATH=$(IFS=';'; echo "${chemins[*]}")
  export WINEPATH
  unset LD_LIBRARY_PATH
}

# The file as LF lines: in Windows mode the CR LF that a text-mode file or console writes for
# each line end is read as LF.
lignes_lf() {
  if [ "$MODE_WINDOWS" = 1 ]; then
    sed -e 's/\r$//' -- "$1"
  else
    cat -- "$1"
  fi
}

# In Windows mode, rewrites each file given that exists with LF line ends.
fins_de_ligne_lf() {
  [ "$MODE_WINDOWS" = 1 ] || return 0
  local fichier
  for fichier in "$@"; do
    [ -f "$fichier" ] && sed -i -e 's/\r$//' -- "$fichier"
  done
  return 0
}
