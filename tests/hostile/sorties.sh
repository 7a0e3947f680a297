#!/usr/bin/env bash
# Outputs that stop taking what the run writes: a console pipe whose reader has gone, a log past
# the file-size limit, and a log that is a FIFO whose reader has stalled when a stop signal comes.
#
# Usage: sorties.sh VARNOK
# 1. `varnok recette.sce | head -3`: the run ends normally (exit 0) and its log keeps the
#    closing block, although the console stopped after three lines.
# 2. Under `ulimit -f 8`: the run ends normally, the console says once that the log could not be
#    written from the scenario line of the first line refused, and shows the summary; the log
#    ends with a whole line, each one as on the console; exit code 2 under --code-retour.
# 3. A FIFO log that its reader never reads: SIGTERM and SIGINT stop the run within a few
#    seconds, by the signal itself.
# 4. `--enregistrer` under `ulimit -f 3`: the copy of the scenario fits, its rewrite in place
#    does not; the console says so and that the copy holds the original (exit 1), and it does.
set -u
varnok=$(realpath "$1")
export LC_ALL=C TZ=UTC

travail=$(mktemp -d)
lecteur=""
trap '[ -n "$lecteur" ] && kill "$lecteur" 2> /dev/null; rm -rf "$travail"' EXIT
cd "$travail" || exit 1

echec=0
erreur() {
  echo "$cas : $*"
  echec=1
}

printf '[config]\nconnexion_BDD=/@sqlite::memory:\n' > varnok.ini
# 400 tests, each after an ECHO of 500 characters: the console gets far more than a pipe holds,
# so the run is still writing when `head` has gone.
long=$(head -c 500 /dev/zero | tr "\0" e)
{
  echo "TITLE Sorties"
  for ((i = 1; i <= 400; i++)); do
    echo "ECHO $i $long"
    echo "ID T$i"
    echo "TXT test $i"
    echo "THEO $i"
    echo "SQLI select $i"
    echo "ASSERT="
  done
} > recette.sce
REGLE_FINALE=$(printf '=%.0s' $(seq 110))

cas="console coupee"
rm -f recette.LOG
"$varnok" recette.sce 2> erreurs | head -3 > /dev/null
statut=${PIPESTATUS[0]}
[ "$statut" = 0 ] || erreur "statut $statut au lieu de 0"
[ -s erreurs ] && erreur "sortie d'erreur : $(head -c 300 erreurs)"
grep -q '^nb tests : 400,    dont KO : 0 (0.00%) et OK : 400 (100.00%)$' recette.LOG ||
  erreur "le journal n'a pas son resume"
[ "$(tail -n 2 recette.LOG | head -n 1)" = "$REGLE_FINALE" ] || erreur "le journal n'a pas son bloc final"

cas="limite de taille de fichier"
rm -f recette.LOG
(ulimit -f 8 && exec "$varnok" --code-retour recette.sce 2> erreurs) | cat > console
statut=${PIPESTATUS[0]}
[ "$statut" = 2 ] || erreur "statut $statut au lieu de 2"
[ -s erreurs ] && erreur "sortie d'erreur : $(head -c 300 erreurs)"
(($(grep -c "^erreur d'ecriture du fichier log$" console) == 1)) ||
  erreur "la console ne dit pas une fois que le journal n'a pu etre ecrit"
grep -q '^nb tests : 400,' console || erreur "la console n'a pas le resume"
taille=$(wc -c < recette.LOG)
((taille > 0 && taille <= 8192)) || erreur "journal de $taille octets"
[ "$(tail -c 1 recette.LOG | od -An -tx1 | tr -d ' ')" = 0a ] || erreur "le journal finit par une demi-ligne"
while IFS= read -r ligne; do
  [[ $ligne == T*' : OK' ]] || continue
  grep -q -x -F -- "$ligne" console || { erreur "ligne du journal absente de la console : $ligne"; break; }
done < recette.LOG

# The log's reader opens the FIFO and never reads: the run fills the pipe, then its write blocks.
{
  echo "TITLE Journal bloque"
  for ((i = 1; i <= 3; i++)); do echo "THEME $(head -c 50000 /dev/zero | tr '\0' b)"; done
  echo "ECHO fin"
} > bloque.sce
for signal in TERM INT; do
  cas="journal bloque, SIG$signal"
  rm -f bloque.LOG
  mkfifo bloque.LOG
  sleep 60 < bloque.LOG &
  lecteur=$!
  # Job control gives the background run the default reaction to SIGINT, as in a terminal.
  set -m
  "$varnok" bloque.sce < /dev/null > console 2> erreurs &
  pid=$!
  set +m
  sleep 1
  kill -0 "$pid" 2> /dev/null || erreur "le run a fini sans ecrire tout son journal"
  kill -s "$signal" "$pid" 2> /dev/null
  for ((attente = 0; attente < 100; attente++)); do
    kill -0 "$pid" 2> /dev/null || break
    sleep 0.1
  done
  if kill -0 "$pid" 2> /dev/null; then
    erreur "toujours en cours 10 s apres le signal"
    kill -KILL "$pid"
  fi
  wait "$pid" 2> /dev/null
  statut=$?
  attendu=$((128 + $(kill -l "$signal")))
  [ "$statut" = "$attendu" ] || erreur "statut $statut au lieu de $attendu"
  grep -q '^fin$' console && erreur "le run est alle au bout malgre le journal bloque"
  kill "$lecteur" 2> /dev/null
  wait "$lecteur" 2> /dev/null
  lecteur=""
done

cas="reecriture coupee par la limite de taille"
# 2,000 bytes of scenario whose THEO receives 1,500 characters: its copy and its log fit in
# 3 KiB, the new text does not.
{
  for ((i = 1; i <= 20; i++)); do echo "# $(head -c 97 /dev/zero | tr '\0' c)"; done
  echo "ID E1"
  echo "THEO 1"
  echo "SQLS select printf('%.1500c', 'v')"
  echo "ASSERT="
} > enr.sce
cp enr.sce enr.avant
(ulimit -f 3 && exec "$varnok" --enregistrer enr.sce < /dev/null 2> erreurs) > console
statut=$?
[ "$statut" = 1 ] || erreur "statut $statut au lieu de 1"
[ "$(tail -n 1 console)" = $'Enregistrement interrompu : enr.sce : File too large ; l\'original est gard\xE9 dans enr.sce.orig' ] ||
  erreur "derniere ligne de la console : $(tail -n 1 console)"
cmp -s enr.sce.orig enr.avant || erreur "la copie n'est pas le scenario d'origine"
exit $echec
