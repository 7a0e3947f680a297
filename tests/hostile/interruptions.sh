#!/usr/bin/env bash
# Runs stopped in the middle by SIGINT, SIGTERM and SIGKILL: the log keeps, whole, every verdict
# line the console had shown, the database keeps only what the scenario had committed, and a
# second run on the same scenario appends its blocks after the interrupted one.
#
# Usage: interruptions.sh VARNOK
# 1. A scenario of 120 tests, each inserting one row, running a slow query and asserting on a
#    text of 12000 characters (each verdict line spans several pages of the log); every 10 tests
#    it commits and echoes "valide N". The run is stopped once the console shows a few verdicts.
# 2. A scenario of 3 such tests, stopped right after each of its write calls in turn (strace
#    injects the signal there), so that no moment of a line's writing escapes the check.
set -u
varnok=$(realpath "$1")
export LC_ALL=C TZ=UTC

NB_TESTS=120
LOT=10
SECRET=Secret123
VERDICT=' : (OK|KO|NON EFFECTUE)$'

travail=$(mktemp -d)
trap 'rm -rf "$travail"' EXIT
cd "$travail" || exit 1

echec=0
erreur() {
  echo "$cas : $*"
  echec=1
}

long=$(head -c 12000 /dev/zero | tr '\0' v)
lent="with recursive c(x) as (select 1 union all select x + 1 from c where x < 30000) select count(*) from c"

# ecrire_scenario FILE TESTS
ecrire_scenario() {
  {
    echo "TITLE Interruptions"
    for ((i = 1; i <= $2; i++)); do
      echo "ID T$i"
      echo "TXT test $i"
      echo "THEO $long"
      echo "SQLX insert into t values ($i)"
      echo "SQLS select '$long' from ($lent)"
      echo "ASSERT="
      if ((i % LOT == 0)); then
        echo "SQLX commit"
        echo "ECHO valide $i"
      fi
    done
  } > "$1"
}
ecrire_scenario recette.sce "$NB_TESTS"
ecrire_scenario court.sce 3
printf '[config]\nconnexion_BDD=scott/%s@sqlite:base.db\n' "$SECRET" > varnok.ini

# The verdict lines of a console output that are whole: an unfinished last line is left out.
verdicts_entiers() {
  if [ -s "$1" ] && [ "$(tail -c 1 "$1" | od -An -tx1 | tr -d ' ')" != 0a ]; then
    head -n -1 "$1"
  else
    cat "$1"
  fi | grep -a -E "$VERDICT"
}

# verifier_journal CONSOLE LOG: the log ends with a whole line; its verdicts are whole, begin
# with every verdict of the console, in order, and hold at most one more (the log is written
# first). Sets `vus` and `journalises`.
verifier_journal() {
  vus=0 journalises=0
  [ -e "$2" ] || return 0
  if [ -s "$2" ] && [ "$(tail -c 1 "$2" | od -An -tx1 | tr -d ' ')" != 0a ]; then
    erreur "le journal finit par une demi-ligne"
  fi
  verdicts_entiers "$1" > console.verdicts
  grep -a -E "$VERDICT" "$2" > journal.verdicts
  vus=$(wc -l < console.verdicts)
  journalises=$(wc -l < journal.verdicts)
  head -n "$vus" journal.verdicts | cmp -s - console.verdicts ||
    erreur "les verdicts de la console ne sont pas tous, entiers, dans le journal"
  ((journalises - vus <= 1)) || erreur "$journalises verdicts au journal pour $vus a la console"
  local ligne numero entier
  while IFS= read -r ligne; do
    numero=${ligne%% *}
    numero=${numero#T}
    entier=$(printf '%-100s : OK' "$(printf '%-6.6s - test %s (theo %s, reel %s)' "T$numero" "$numero" "$long" "$long")")
    [ "$ligne" = "$entier" ] || { erreur "verdict abime au journal : ${ligne:0:60}..."; return; }
  done < journal.verdicts
  # Anything else in the log is a whole line of the TITLE block or of the closing block.
  if grep -a -v -E "$VERDICT" "$2" | grep -a -v -q -E '^(|=+|-+|.* - Interruptions|Application : .*|sur BDD .*|date (debut|fin) : .*|nb tests : .*)$'; then
    erreur "ligne inattendue au journal"
  fi
}

for signal in INT TERM KILL; do
  cas=$signal
  rm -f base.db recette.LOG console.* erreurs.*
  sqlite3 base.db 'create table t(n integer)'

  # Stopped once at least `seuil` verdicts are on the console. Job control gives the background
  # run the default reaction to SIGINT, as in a terminal.
  seuil=$((RANDOM % 20 + 5))
  set -m
  "$varnok" recette.sce < /dev/null > console.1 2> erreurs.1 &
  pid=$!
  set +m
  limite=$((SECONDS + 60))
  while ((SECONDS < limite)); do
    (($(grep -a -c -E "$VERDICT" console.1) >= seuil)) && break
    kill -0 "$pid" 2> /dev/null || break
    sleep 0.02
  done
  kill -s "$signal" "$pid" 2> /dev/null || erreur "le run a fini avant d'etre interrompu"
  wait "$pid" 2> /dev/null
  statut=$?
  [ "$statut" -gt 128 ] || erreur "le run n'a pas ete arrete par le signal (statut $statut)"
  [ -s erreurs.1 ] && erreur "sortie d'erreur : $(head -c 500 erreurs.1)"
  verifier_journal console.1 recette.LOG
  ((vus > 0)) || erreur "aucun verdict avant l'interruption"

  # Only committed rows remain: whole batches, and at least those the console announced.
  lignes=$(sqlite3 base.db 'select count(*) from t')
  valide=$(grep -a -E '^valide [0-9]+$' console.1 | tail -n 1 | cut -d' ' -f2)
  valide=${valide:-0}
  ((lignes % LOT == 0)) || erreur "$lignes lignes en base : des lignes non validees sont restees"
  ((lignes >= valide && lignes <= valide + LOT)) ||
    erreur "$lignes lignes en base pour une validation annoncee a $valide"

  # A second run appends after the interrupted one and completes.
  cp recette.LOG journal.avant
  "$varnok" recette.sce < /dev/null > console.2 2> erreurs.2 || erreur "le second run a echoue"
  [ -s erreurs.2 ] && erreur "sortie d'erreur du second run : $(head -c 500 erreurs.2)"
  taille=$(wc -c < journal.avant)
  head -c "$taille" recette.LOG | cmp -s - journal.avant || erreur "le second run a modifie le journal existant"
  suite=$(tail -c +$((taille + 1)) recette.LOG | head -n 1)
  [ "$suite" = "$(printf '=%.0s' $(seq 110))" ] || erreur "le second run ne commence pas par son bloc TITLE"
  tail -n 4 recette.LOG | grep -q "^nb tests : $NB_TESTS,    dont KO : 0 (0.00%) et OK : $NB_TESTS (100.00%)$" ||
    erreur "le second run n'a pas son resume complet"
  (($(grep -a -c -E "$VERDICT" recette.LOG) == journalises + NB_TESTS)) ||
    erreur "le journal n'a pas tous les verdicts des deux runs"
  (($(sqlite3 base.db 'select count(*) from t') == lignes + NB_TESTS)) ||
    erreur "le second run n'a pas valide ses lignes"

  grep -q -a -F "$SECRET" console.1 console.2 recette.LOG && erreur "le mot de passe parait dans une sortie"
  echo "$cas : arrete apres $vus verdicts a la console ($journalises au journal), $lignes lignes validees"
done

if ! strace -o /dev/null true 2> /dev/null; then
  echo "strace absent ou sans droit de tracer : arret apres chaque ecriture non verifie"
  exit $echec
fi
sqlite3 court.db 'create table t(n integer)'
sed -i 's/sqlite:base.db/sqlite:court.db/' varnok.ini
strace -o appels.trace -e trace=write "$varnok" court.sce < /dev/null > /dev/null 2>&1
appels=$(grep -c '^write(' appels.trace)
for signal in INT TERM KILL; do
  for ((appel = 1; appel <= appels; appel++)); do
    cas="$signal apres l'ecriture $appel"
    rm -f court.LOG
    { strace -o /dev/null -e trace=write -e inject=write:signal=$signal:when=$appel \
        "$varnok" court.sce < /dev/null > console.court 2> /dev/null; } 2> /dev/null
    verifier_journal console.court court.LOG
  done
  echo "$signal : arrete apres chacune des $appels ecritures d'un run court"
done
exit $echec
