#!/usr/bin/env bash
# The Windows build from Debian: installs what it needs, builds SQLite from Debian's own source
# package, cross-builds varnok.exe and the ZIP into build-windows/, then runs the Windows suite
# under Wine, and the demo from the ZIP. With --sans-tests it stops after the ZIP.
set -eu
cd "$(dirname "$0")/.."
racine=$(pwd)
sortie=$racine/build-windows
lancer_tests=1
[ "${1:-}" = --sans-tests ] && lancer_tests=0

sudo=""
[ "$(id -u)" -ne 0 ] && sudo=sudo
apt_installer() {
  DEBIAN_FRONTEND=noninteractive $sudo apt-get -o DPkg::Lock::Timeout=600 install -y -q "$@"
}

# The packages: the cross compiler, Wine, what builds the SQLite amalgamation (tcl, dpkg-dev for
# apt-get source), the PostgreSQL client's header, and the tools of the tests and the ZIP.
paquets=(g++ cmake make g++-mingw-w64-x86-64 wine wine64 tcl dpkg-dev libsqlite3-dev sqlite3 libpq-dev
         googletest zip unzip locales)
manquants=()
for paquet in "${paquets[@]}"; do
  dpkg-query -W -f='${Status}' "$paquet" 2>/dev/null | grep -q "install ok installed" || manquants+=("$paquet")
done
if [ ${#manquants[@]} -gt 0 ]; then
  $sudo apt-get -o DPkg::Lock::Timeout=600 update -q
  apt_installer "${manquants[@]}"
fi

# The French locale that the suite runs Wine in (the console's OEM code page 850), with UTF-8
# for the names of files.
if ! locale -a 2>/dev/null | grep -q -i -x 'fr_FR\.utf-\?8'; then
  $sudo localedef -i fr_FR -c -f UTF-8 fr_FR.UTF-8
fi

# Debian's source entries, derived from the machine's own Debian entries (those of its release),
# in a file of their own: only when no deb-src entry exists yet.
ajouter_sources_debian() {
  grep -rqsE '^[[:space:]]*(Types:.*deb-src|deb-src[[:space:]])' /etc/apt/sources.list /etc/apt/sources.list.d/ && return 0
  local version
  version=$(. /etc/os-release && echo "${VERSION_CODENAME:-}")
  [ -n "$version" ] || { echo "release Debian inconnue : /etc/os-release sans VERSION_CODENAME"; exit 1; }
  local fichier
  for fichier in /etc/apt/sources.list.d/*.sources; do
    [ -f "$fichier" ] || continue
    awk -v version="$version" '
      function sortir() {
        if (types ~ /(^| )deb( |$)/ && suites ~ ("(^| )" version "(-[a-z]+)?( |$)") && actif != "no") {
          printf "%sTypes: deb-src\n", separation; separation = "\n"
          for (i = 1; i <= n; i++) print lignes[i]
        }
        types = suites = actif = ""; n = 0
      }
      /^[ \t]*$/ { sortir(); next }
      /^#/ { next }
      {
        cle = tolower(substr($0, 1, index($0, ":") - 1)); valeur = substr($0, index($0, ":") + 1)
        gsub(/^[ \t]+|[ \t]+$/, "", valeur)
        if (cle == "types") { types = valeur; next }
        if (cle == "suites") suites = valeur
        if (cle == "enabled") actif = tolower(valeur)
        lignes[++n] = $0
      }
      END { sortir() }' "$fichier"
  done > /tmp/varnok-deb-src.sources
  if [ -f /etc/apt/sources.list ]; then
    sed -n -E "s/^[[:space:]]*deb([[:space:]]+\[[^]]*\])?[[:space:]]+([^[:space:]]+)[[:space:]]+(${version}(-[a-z]+)?)[[:space:]]+(.*)$/deb-src\1 \2 \3 \5/p" \
      /etc/apt/sources.list > /tmp/varnok-deb-src.list
  fi
  [ -s /tmp/varnok-deb-src.sources ] && $sudo cp /tmp/varnok-deb-src.sources /etc/apt/sources.list.d/varnok-deb-src.sources
  [ -s /tmp/varnok-deb-src.list ] && $sudo cp /tmp/varnok-deb-src.list /etc/apt/sources.list.d/varnok-deb-src.list
  rm -f /tmp/varnok-deb-src.sources /tmp/varnok-deb-src.list
  $sudo apt-get -o DPkg::Lock::Timeout=600 update -q
}

# The SQLite amalgamation of the very version the Linux build links, from Debian's source
# package (its patches applied), made by the package's own tcl scripts.
version_sqlite=$(dpkg-query -W -f='${Version}' libsqlite3-dev)
amalgamation=$sortie/sqlite/$version_sqlite
if [ ! -f "$amalgamation/sqlite3.c" ]; then
  ajouter_sources_debian
  rm -rf "$sortie/sqlite"
  mkdir -p "$sortie/sqlite/source" "$amalgamation"
  (cd "$sortie/sqlite/source" && apt-get source -q --only-source "sqlite3=$version_sqlite" > apt-source.log 2>&1) ||
    { cat "$sortie/sqlite/source/apt-source.log"; exit 1; }
  arbre=$(find "$sortie/sqlite/source" -mindepth 1 -maxdepth 1 -type d -name 'sqlite3-*' | head -n 1)
  mkdir -p "$sortie/sqlite/amalgamer"
  (cd "$sortie/sqlite/amalgamer" && "$arbre/configure" --disable-tcl > configure.log 2>&1 && make -j "$(nproc)" sqlite3.c > make.log 2>&1) ||
    { tail -n 40 "$sortie/sqlite/amalgamer"/*.log; exit 1; }
  cp "$sortie/sqlite/amalgamer/sqlite3.c" "$sortie/sqlite/amalgamer/sqlite3.h" "$amalgamation/"
  rm -rf "$sortie/sqlite/source" "$sortie/sqlite/amalgamer"
fi

cmake -S . -B "$sortie" -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" \
  -DCMAKE_TOOLCHAIN_FILE="$racine/cmake/windows/mingw-w64.cmake" \
  -DVARNOK_SQLITE_AMALGAMATION="$amalgamation" -DVARNOK_WERROR="${VARNOK_WERROR:-OFF}" > /dev/null
cmake --build "$sortie" -j "$(nproc)"

# varnok.exe is self-contained: it may need no DLL but those of Windows itself.
dll_etrangeres=$(x86_64-w64-mingw32-objdump -p "$sortie/varnok.exe" | sed -n 's/^[[:space:]]*DLL Name: //p' |
  grep -v -i -x -E 'kernel32\.dll|user32\.dll|advapi32\.dll|msvcrt\.dll|ws2_32\.dll' || true)
[ -z "$dll_etrangeres" ] || { echo "varnok.exe demande des DLL hors de Windows : $dll_etrangeres"; exit 1; }

# The ZIP for Windows users: the tool without its debug sections (build-windows/varnok.exe keeps
# them), a sample configuration (its alias in cmd.exe's words), the demo scenario and its
# database, the Windows-first guide and the README; every text with CR LF line ends, which the
# Notepad of older Windows needs to show more than one line.
paquet=$sortie/zip/varnok
rm -rf "$sortie/zip" && mkdir -p "$paquet"
x86_64-w64-mingw32-strip -o "$paquet/varnok.exe" "$sortie/varnok.exe"
for texte in exemples/demo.sce README.md exemples/windows/WINDOWS.txt; do
  sed -e 's/$/\r/' "$texte" > "$paquet/$(basename "$texte")"
done
sed -e 's/^scenarios=ls -1 \*\.sce$/scenarios=dir \/b *.sce/' -e 's/$/\r/' exemples/varnok.ini > "$paquet/varnok.ini"
sqlite3 "$paquet/demo.db" < exemples/demo.sql
rm -f "$sortie/varnok-windows.zip"
(cd "$sortie/zip" && zip -q -r -X "$sortie/varnok-windows.zip" varnok)
echo "$sortie/varnok-windows.zip"

if [ "$lancer_tests" = 1 ]; then
  # One run first, whose Wine server the tests that start together then find running, rather
  # than race to start their own.
  "$sortie/wine.sh" cmd /c exit > /dev/null 2>&1 || true
  # Three tests at a time per core, as outils/tests.sh runs them.
  (cd "$sortie" && ctest --output-on-failure --timeout 300 -j "$((3 * $(nproc)))")
  # The demo as a Windows user runs it, from the unpacked ZIP.
  demo=$(mktemp -d)
  trap 'rm -rf "$demo"' EXIT
  (cd "$demo" && unzip -q "$sortie/varnok-windows.zip" && cd varnok &&
   "$sortie/wine.sh" ./varnok.exe demo.sce > console) || { echo "la demo du ZIP a echoue"; cat "$demo/varnok/console"; exit 1; }
  grep -a -q ' : OK' "$demo/varnok/console" || { echo "la demo du ZIP n'a donne aucun verdict"; exit 1; }
  # Every text of the ZIP has CR LF line ends, and the tool in it no debug section.
  for texte in README.md WINDOWS.txt demo.sce varnok.ini; do
    ! grep -q -v $'\r$' "$demo/varnok/$texte" || { echo "$texte du ZIP a des fins de ligne LF"; exit 1; }
  done
  ! x86_64-w64-mingw32-objdump -h "$demo/varnok/varnok.exe" | grep -q '\.debug_' ||
    { echo "varnok.exe du ZIP garde ses sections de debogage"; exit 1; }
  echo "demo du ZIP : $(grep -a -c ' : OK' "$demo/varnok/console") verdicts OK"
fi
