#!/usr/bin/env bash
# Runs one golden case: the real varnok binary in a private temporary folder, its console and
# log compared whole with the expected texts once dates and durations are masked.
#
# Usage: lancer.sh VARNOK CASE_FOLDER
# A case folder holds the files of the run (scenario, varnok.ini, ...) and:
#   args            arguments, one per line (default: recette.sce); an empty file gives none
#   *.sql           each x.sql is loaded into the SQLite database x.db before the run
#   preparer.sh     run before varnok in the temporary folder (exit 77: case skipped)
#   env             lines NAME=VALUE exported for the run (bash expansion applies); in Windows
#                   mode a TMPDIR given there is the run's TEMP and TMP instead (through cmd.exe)
#   entree          standard input of the run (default: empty)
#   sans_entree     (present) the run's standard input is closed instead
#   sans_droits     (present) under root, the run loses the right to bypass file permissions,
#                   so read-only folders and unreadable files behave as for any user
#   attendu.console expected standard output
#   attendu.log     expected log (the file journal names, default recette.LOG)
#   attendu.code    expected exit code (default 0)
#   attendu.absent  paths that must not exist after the run
#   apres.sh        further checks after the run, in the temporary folder (non-zero: failure;
#                   77 once every other check passed: case skipped, the script saying why)
#   windows_saute   (present) the reason why the case is skipped in Windows mode (the cases
#                   postgres_* are skipped there all: no PostgreSQL client for Windows)
#   linux_saute     (present) the reason why the case is skipped outside Windows mode
# Every run is also checked to show nowhere (console, error stream, any .LOG file, any .xml or
# .tap report) a password of the connection string of its varnok.ini: the text between the
# first '/' and the first '@', and one written inside a URI after that '@' (user:password@,
# password=); one that equals the user name is not looked for, one of fewer than four
# characters is looked for as a word.
# Exported to the scripts: VARNOK (binary; in Windows mode a script that runs it under Wine),
# VARNOK_BUILD (its folder), CAS (the case folder), and to apres.sh the function masquer FILE (the
# file with the masks below applied) and, for their own runs, fins_de_ligne_lf FILE... (in
# Windows mode, rewrites text-mode files with LF line ends).
# Windows mode, when VARNOK is a .exe: the binary runs under Wine (tests/windows/mode.sh), the
# case's LD_LIBRARY_PATH becomes its WINEPATH, the line ends of its text-mode console and log
# (CR LF) are read as LF, its console is expected in code page 850 (every console line is
# converted whole) and the paths it shows with Windows separators.
# With VARNOK_CONFIG_EN_PLUS set, its lines go into the [config] section of the case's varnok.ini
# (a golden case run again with another setting, which must give the same expected texts).
# With VARNOK_REGENERER=1 the masked console, log and exit code of the run are written as the
# case's expected files instead of being compared: review their diff before committing them.
set -u
export VARNOK=$(realpath "$1")
export CAS=$(realpath "$2")
export VARNOK_BUILD=$(dirname "$VARNOK")
export LC_ALL=C TZ=UTC
source "$(dirname "${BASH_SOURCE[0]}")/../windows/mode.sh"
binaire=$VARNOK
export VARNOK=$VARNOK_SCRIPTS
if [ "$MODE_WINDOWS" = 1 ] && [ -f "$CAS/windows_saute" ]; then
  echo "cas saute sous Windows : $(cat "$CAS/windows_saute")"
  exit 77
fi
if [ "$MODE_WINDOWS" = 1 ] && [[ $(basename "$CAS") == postgres_* ]]; then
  echo "cas saute sous Windows : no PostgreSQL client for Windows (libpq.dll) on this machine"
  exit 77
fi
if [ "$MODE_WINDOWS" = 0 ] && [ -f "$CAS/linux_saute" ]; then
  echo "cas saute hors de Windows : $(cat "$CAS/linux_saute")"
  exit 77
fi

travail=$(mktemp -d)
trap 'chmod -R u+w "$travail" 2>/dev/null; rm -rf "$travail"' EXIT
cp -r "$CAS"/. "$travail"/
rm -f "$travail"/attendu.*
cd "$travail" || exit 1

if [ -n "${VARNOK_CONFIG_EN_PLUS:-}" ] && [ -f varnok.ini ]; then
  en_plus=$VARNOK_CONFIG_EN_PLUS perl -0777 -i -pe 's/^\[config\][^\n]*\n/$&$ENV{en_plus}\n/m' varnok.ini
fi

for sql in *.sql; do
  [ -e "$sql" ] || continue
  sqlite3 "${sql%.sql}.db" < "$sql" || { echo "base ${sql%.sql}.db non creee"; exit 1; }
done

if [ -f preparer.sh ]; then
  bash preparer.sh
  etat=$?
  [ $etat -eq 77 ] && { echo "cas saute"; exit 77; }
  [ $etat -ne 0 ] && { echo "preparer.sh a echoue ($etat)"; exit 1; }
fi

if [ -f env ]; then
  while IFS= read -r definition; do
    [ -n "$definition" ] && eval "export $definition"
  done < env
fi
bibliotheques_windows

arguments=(recette.sce)
[ -f args ] && mapfile -t arguments < args
entree=/dev/null
[ -f entree ] && entree=entree

logs_avant=(*.LOG)
lanceur=()
if [ -f sans_droits ] && [ "$(id -u)" = 0 ]; then
  [ "$MODE_WINDOWS" = 1 ] && { echo "cas saute sous Windows : Wine ouvre les fichiers dans son serveur, qui garde les droits de root"; exit 77; }
  lanceur=(setpriv --bounding-set=-dac_override,-dac_read_search --)
  "${lanceur[@]}" true 2> /dev/null || { echo "cas saute : les droits de root ne peuvent etre retires"; exit 77; }
fi
# In Windows mode, a case's TMPDIR is the run's TEMP and TMP instead, the folder of its temporary
# files there: Wine gives a process started from Linux those of its prefix, shared by every
# case, but a Windows process takes them from the one that starts it, here cmd.exe. Wine itself
# does not see it: it would start a Wine server of its own in that folder.
commande=("${LANCEUR_VARNOK[@]}" "$binaire" "${arguments[@]}")
if [ "$MODE_WINDOWS" = 1 ] && [ -f env ] && grep -q '^TMPDIR=' env; then
  temporaire_windows=$(chemin_windows "$TMPDIR")
  commande=(env -u TMPDIR "${LANCEUR_VARNOK[@]}" cmd /c set "TEMP=$temporaire_windows&&" set "TMP=$temporaire_windows&&"
            "$(chemin_windows "$binaire")" "${arguments[@]}")
fi
if [ -f sans_entree ]; then
  "${lanceur[@]}" "${commande[@]}" <&- > sortie.console 2> sortie.erreurs
else
  "${lanceur[@]}" "${commande[@]}" < "$entree" > sortie.console 2> sortie.erreurs
fi
code=$?
# In Windows mode every line end of the console, and of a log the run created, is CR LF.
if [ "$MODE_WINDOWS" = 1 ]; then
  for sortie in sortie.console *.LOG; do
    [ -f "$sortie" ] || continue
    [[ " ${logs_avant[*]} " == *" $sortie "* ]] && continue
    perl -0777 -ne 'exit(/(?<!\r)\n/ ? 1 : 0)' -- "$sortie" ||
      { echo "$sortie : une fin de ligne sans CR, que le mode texte aurait ecrite CR LF"; echec_texte=1; }
  done
fi
# The console and the logs (those of a campaign's folder too), text-mode files there, are then
# read with LF line ends, by the comparisons and by apres.sh alike.
fins_de_ligne_lf sortie.console *.LOG */*.LOG

# The passwords of connexion_BDD in the run's varnok.ini, one a line: the text between the first
# '/' and the first '@' after it, and in a URI after that '@', the password of user:password@
# and the value of each password= parameter. A password equal to the user name (before the '/',
# or of user:password@) is left out: the user name is shown by design.
mots_de_passe() {
  [ -f varnok.ini ] || return 0
  local chaine service nom nom_uri="" secret
  chaine=$(grep -a -i -m 1 -E '^[[:space:]]*connexion_BDD[[:space:]]*=' varnok.ini 2> /dev/null | tr -d '\000' |
           sed -E 's/^[^=]*=[[:space:]]*//; s/[[:space:]]*$//')
  [[ $chaine == */* ]] || return 0
  nom=${chaine%%/*}
  chaine=${chaine#*/}
  {
    printf '%s\n' "${chaine%%@*}"
    [[ $chaine == *@* ]] || return 0
    service=${chaine#*@}
    if [[ $service =~ ://([^/?@:]*):([^/?@]*)@ ]]; then
      nom_uri=${BASH_REMATCH[1]}
      printf '%s\n' "${BASH_REMATCH[2]}"
    fi
    grep -o -E 'password=[^& ]*' <<< "$service" | cut -d= -f2-
  } | while IFS= read -r secret; do
    [ "$secret" = "$nom" ] || [ "$secret" = "$nom_uri" ] || printf '%s\n' "$secret"
  done
}
mapfile -t secrets < <(mots_de_passe)

# What changes from run to run: dates, durations, and the folder of the binary.
masque_binaire="s#${VARNOK_BUILD}/#<BIN>/#g"
if [ "$MODE_WINDOWS" = 1 ]; then
  dossier_binaire=$(chemin_windows "$VARNOK_BUILD")
  masque_binaire="s#${dossier_binaire//\\/\\\\}\\\\#<BIN>\\\\#g"
fi
masquer() {
  sed -E -e 's#[0-9]{2}/[0-9]{2}/[0-9]{4} [0-9]{2}:[0-9]{2}:[0-9]{2}#JJ/MM/AAAA hh:mm:ss#g' \
         -e 's# +[0-9]+\.[0-9]{2} secondes# X.XX secondes#' -e "$masque_binaire" -- "$1"
}

# An expected text as the Windows build prints it: the console converted as CharToOemA converts
# it (the table the build made under Wine), from Windows-1252 or, when the case asks Linux for a
# UTF-8 console, from UTF-8; the configuration path of its second line, and every line
# ./varnok.ini (the banner of each run of a campaign), with Windows separators.
attendu_windows() {  # attendu_windows FILE LABEL
  if [ "$MODE_WINDOWS" = 1 ] && [ "$2" = console ]; then
    local texte=(cat -- "$1")
    [[ ${LC_ALL:-} == *[Uu][Tt][Ff]*8* ]] && texte=(iconv -f UTF-8 -t CP1252 -- "$1")
    "${texte[@]}" |
      perl -0777 -pe 'BEGIN { open(my $t, "<:raw", shift @ARGV) or die; local $/; $oem = <$t> }
                      s/([\x80-\xff])/substr($oem, ord($1) - 128, 1)/ge' "$VARNOK_BUILD/table_oem" |
      sed -e '2s#^\./#.\\#' -e 's#^\./varnok\.ini$#.\\varnok.ini#' -e 's#<BIN>/#<BIN>\\#g'
  else
    cat "$1"
  fi
}

export -f masquer lignes_lf fins_de_ligne_lf
export MODE_WINDOWS masque_binaire

if [ "${VARNOK_REGENERER:-0}" = 1 ]; then
  masquer sortie.console > "$CAS/attendu.console"
  journal=recette.LOG
  [ -f journal ] && journal=$(cat journal)
  [ -f "$journal" ] && masquer "$journal" > "$CAS/attendu.log"
  [ "$code" != 0 ] && echo "$code" > "$CAS/attendu.code"
  exit 0
fi

echec=${echec_texte:-0}
comparer() {  # comparer EXPECTED OBTAINED LABEL
  if ! diff -a -u --label "attendu ($3)" --label "obtenu ($3)" <(masquer <(attendu_windows "$1" "$3")) <(masquer "$2"); then
    echec=1
  fi
}

attendu_code=0
[ -f "$CAS/attendu.code" ] && attendu_code=$(cat "$CAS/attendu.code")
if [ "$code" != "$attendu_code" ]; then
  echo "code de sortie : attendu $attendu_code, obtenu $code"
  echec=1
fi
[ -f "$CAS/attendu.console" ] && comparer "$CAS/attendu.console" sortie.console console
if [ -f "$CAS/attendu.log" ]; then
  journal=recette.LOG
  [ -f journal ] && journal=$(cat journal)
  if [ -f "$journal" ]; then
    comparer "$CAS/attendu.log" "$journal" "$journal"
  else
    echo "journal $journal absent"
    echec=1
  fi
fi
if [ -s sortie.erreurs ]; then
  echo "varnok a ecrit sur la sortie d'erreur :"
  cat sortie.erreurs
  echec=1
fi
for secret in "${secrets[@]}"; do
  [ -n "$secret" ] || continue
  # A password of one to three characters is looked for as a word: it is inside many others.
  mot=""
  [ ${#secret} -lt 4 ] && mot=-w
  while IFS= read -r -d '' sortie; do
    grep -q -a -F $mot -- "$secret" "$sortie" && { echo "un mot de passe de connexion_BDD parait dans $sortie"; echec=1; }
  done < <(find . \( -name sortie.console -o -name sortie.erreurs -o -name '*.LOG' -o -name '*.xml' -o -name '*.tap' \) \
    -type f -print0)
done
if [ -f "$CAS/attendu.absent" ]; then
  while IFS= read -r chemin; do
    [ -n "$chemin" ] && [ -e "$chemin" ] && { echo "$chemin ne devrait pas exister"; echec=1; }
  done < "$CAS/attendu.absent"
fi
if [ -f apres.sh ]; then
  bash apres.sh
  etat=$?
  if [ $etat -eq 77 ] && [ $echec = 0 ]; then
    echo "cas saute"
    exit 77
  fi
  [ $etat -ne 0 ] && { echo "apres.sh a echoue"; echec=1; }
fi
exit $echec
