#!/usr/bin/env bash
# Stop signals while a SYSTEM command or a PAUSE waits: the run ends by the signal once the
# command has returned, as anywhere else, and never goes on to the lines after it (here a
# COMMIT, then an ECHO).
#
# Usage: arrets_commandes.sh VARNOK
# Each case runs in a process group of its own, as a terminal's job; the signal goes to the
# whole group (what Ctrl+C does: the command gets it too) or to the run alone (kill PID), once
# the console shows that the command started or the pause waits.
set -u
varnok=$(realpath "$1")
export LC_ALL=C TZ=UTC

travail=$(mktemp -d)
ecrivain=""
trap '[ -n "$ecrivain" ] && kill "$ecrivain" 2> /dev/null; rm -rf "$travail"' EXIT
cd "$travail" || exit 1

echec=0
erreur() {
  echo "$cas : $*"
  echec=1
}

printf '[config]\nconnexion_BDD=/@sqlite:base.db\n' > varnok.ini
# No log line before the command: the stop handling is put in place by SYSTEM itself.
printf '%s\n' 'SQLX insert into t values (1)' 'SYSTEM echo commande lancee; sleep 2; echo fin commande' 'SQLX commit' \
  'ECHO apres' > commande.sce
printf '%s\n' 'TITLE Pause' 'SQLX insert into t values (1)' 'PAUSE attente' 'SQLX commit' 'ECHO apres' > pause.sce
# The pause reads a FIFO whose writer never writes.
mkfifo entree
sleep 120 > entree &
ecrivain=$!

# cas SCENARIO SIGNAL CIBLE (groupe | run) DEBUT (the console text to wait for)
essayer() {
  local scenario=$1 signal=$2 cible=$3 debut=$4
  cas="$scenario, SIG$signal au $cible"
  rm -f base.db ./*.LOG
  : > console
  sqlite3 base.db 'create table t(n integer)'
  set -m
  "$varnok" "$scenario" < entree > console 2> erreurs &
  local pid=$!
  set +m
  local limite=$((SECONDS + 30))
  until grep -a -q -F -- "$debut" console; do
    ((SECONDS < limite)) && kill -0 "$pid" 2> /dev/null || break
    sleep 0.02
  done
  if [ "$cible" = groupe ]; then kill -s "$signal" -- "-$pid"; else kill -s "$signal" "$pid"; fi
  wait "$pid" 2> /dev/null
  local statut=$? attendu=$((128 + $(kill -l "$signal")))
  [ "$statut" = "$attendu" ] || erreur "statut $statut au lieu de $attendu"
  [ -s erreurs ] && erreur "sortie d'erreur : $(head -c 300 erreurs)"
  grep -a -q '^apres$' console && erreur "le run a continue apres la commande"
  [ "$(sqlite3 base.db 'select count(*) from t')" = 0 ] && return
  erreur "la ligne inseree a ete validee"
}

for signal in INT QUIT; do essayer commande.sce "$signal" groupe 'commande lancee'; done
for signal in INT TERM HUP; do
  essayer commande.sce "$signal" run 'commande lancee'
  grep -a -q '^fin commande$' console || erreur "la commande n'est pas allee a son terme"
done
for signal in INT TERM; do essayer pause.sce "$signal" run '*PAUSE* attente'; done

# Ctrl+C that reached the command alone (a command in a process group of its own): the command
# dies of SIGINT, and the run stops by it as well.
cas="commande morte de SIGINT"
printf '%s\n' 'SQLX insert into t values (1)' 'SYSTEM kill -INT $$' 'SQLX commit' 'ECHO apres' > seule.sce
rm -f base.db
sqlite3 base.db 'create table t(n integer)'
set -m
"$varnok" seule.sce < /dev/null > console 2> erreurs &
pid=$!
set +m
wait "$pid" 2> /dev/null
statut=$?
[ "$statut" = 130 ] || erreur "statut $statut au lieu de 130"
grep -a -q '^apres$' console && erreur "le run a continue apres la commande"
[ "$(sqlite3 base.db 'select count(*) from t')" = 0 ] || erreur "la ligne inseree a ete validee"
exit $echec
