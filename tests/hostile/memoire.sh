#!/usr/bin/env bash
# A run short of memory: under a limit of virtual memory 16 MB above what a run uses at rest, a
# query whose 10 MB result the engine can hold but the tool cannot copy. The query fails as a
# failed statement does (error line, "?"), the next test runs, and the summary and the log's
# closing block are written; exit code 0.
#
# Usage: memoire.sh VARNOK
# Skipped (77) for a build with AddressSanitizer, which cannot start under such a limit.
set -u
varnok=$(realpath "$1")
export LC_ALL=C TZ=UTC
if ldd "$varnok" 2> /dev/null | grep -q libasan; then
  echo "construction avec AddressSanitizer : limite de memoire non applicable"
  exit 77
fi

travail=$(mktemp -d)
trap 'rm -rf "$travail"' EXIT
cd "$travail" || exit 1
printf '[config]\nconnexion_BDD=/@sqlite::memory:\n' > varnok.ini
# What a run uses at rest, in KB, read by a command it runs.
printf 'SYSTEM grep VmSize /proc/$PPID/status\n' > repos.sce
repos=$("$varnok" repos.sce | sed -n 's/^VmSize:[[:space:]]*\([0-9]*\) kB$/\1/p')
[ -n "$repos" ] || { echo "taille au repos introuvable"; exit 1; }
cat > recette.sce <<'SCE'
TITLE Memoire
ID M1
TXT gros resultat
THEO x
SQLS select zeroblob(10000000)
ASSERT=
ID M2
TXT apres
THEO 1
SQLI select 1
ASSERT=
SCE

echec=0
erreur() {
  echo "$*"
  echec=1
}
(ulimit -v $((repos + 16000)) && exec "$varnok" recette.sce > console 2> erreurs)
statut=$?
[ "$statut" = 0 ] || erreur "statut $statut au lieu de 0"
[ -s erreurs ] && erreur "sortie d'erreur : $(head -c 300 erreurs)"
grep -q "^erreur d'execution : ligne 5, TEST M1 - sqlS select zeroblob(10000000)$" console || erreur "pas de ligne d'erreur pour M1"
grep -q '^M1     - gros resultat (theo x, reel ?) *: KO$' console || erreur "M1 n'a pas la valeur d'echec"
grep -q '^M2     - apres (theo 1, reel 1) *: OK$' console || erreur "M2 n'a pas ete execute"
grep -q '^nb tests : 2,    dont KO : 1 (50.00%) et OK : 1 (50.00%)$' console || erreur "pas de resume a la console"
[ "$(tail -n 2 recette.LOG | head -n 1)" = "$(printf '=%.0s' $(seq 110))" ] || erreur "le journal n'a pas son bloc final"
[ $echec = 0 ] || cut -c1-150 console
exit $echec
