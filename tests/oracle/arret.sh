#!/usr/bin/env bash
# A run stopped by SIGINT or SIGTERM while an Oracle statement runs on the server: the run has the
# client break the call (the test client writes each broken call to DOUBLE_OCI_INTERRUPTIONS as
# it returns), then ends by the signal, long before the statement would have ended.
#
# Usage: arret.sh VARNOK CLIENT_FOLDER
# Statements stopped: a PL/SQL block that sleeps 30 s (a plain statement), and a query whose
# first row takes far longer than the test to come (a one-value query).
set -u
varnok=$(realpath "$1")
client=$(realpath "$2")
export LC_ALL=C TZ=UTC
travail=$(mktemp -d)
trap 'rm -rf "$travail"' EXIT
cd "$travail" || exit 1

echec=0
erreur() {
  echo "$cas : $*"
  echec=1
}

lent="with recursive c(x) as (select 1 union all select x + 1 from c where x < 2000000000) select count(*) from c"
declare -A instructions=(
  [SQLX]="BEGIN DBMS_SESSION.SLEEP(30); END;"
  [SQLI]="$lent"
)
printf 'XE base.db scott tiger\n' > services
printf '[config]\nconnexion_BDD=scott/tiger@XE\n' > varnok.ini
export LD_LIBRARY_PATH=$client DOUBLE_OCI_SERVICES=$PWD/services DOUBLE_OCI_INTERRUPTIONS=$PWD/interruptions

for commande in SQLX SQLI; do
  for signal in INT TERM; do
    cas="$commande $signal"
    echec_avant=$echec
    echec=0
    rm -f base.db recette.LOG interruptions console erreurs
    sqlite3 base.db 'create table t (x number)'
    printf 'TITLE Arret\nID T1\nTXT pose une ligne\nSQLX insert into t values (1)\nID T2\nTXT longue\n%s %s\n' \
      "$commande" "${instructions[$commande]}" > recette.sce
    # Job control gives the background run the default reaction to SIGINT, as in a terminal.
    set -m
    "$varnok" recette.sce < /dev/null > console 2> erreurs &
    pid=$!
    set +m
    debut=$SECONDS
    # The statement is under way once the run has shown its start date and a little time passed.
    while ! grep -q '^date debut' console 2> /dev/null && kill -0 "$pid" 2> /dev/null; do sleep 0.02; done
    sleep 0.5
    kill -s "$signal" "$pid" 2> /dev/null || erreur "le run a fini avant d'etre arrete"
    wait "$pid"
    statut=$?
    duree=$((SECONDS - debut))
    attendu=$((128 + $(kill -l "$signal")))
    [ "$statut" = "$attendu" ] || erreur "statut $statut, $attendu attendu (arret par le signal)"
    ((duree < 15)) || erreur "le run a dure $duree s : l'instruction n'a pas ete interrompue"
    [ "$(cat interruptions 2> /dev/null)" = "ORA-01013 ${instructions[$commande]}" ] ||
      erreur "appel non interrompu par OCIBreak : $(cat interruptions 2> /dev/null)"
    [ -s erreurs ] && erreur "sortie d'erreur : $(head -c 300 erreurs)"
    grep -q 'date fin' console && erreur "le run est alle jusqu'a son resume"
    ((echec == 0)) && echo "$cas : arrete en $duree s, appel interrompu"
    ((echec_avant)) && echec=1
  done
done
exit $echec
