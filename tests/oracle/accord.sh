#!/usr/bin/env bash
# Runs one scenario on the SQLite engine and on the Oracle engine (the test client, over a
# database made the same way) and checks that they agree: the same console, log and exit code
# but for the database's own error lines and the service name, and the same data left behind.
#
# Usage: accord.sh VARNOK CLIENT_FOLDER CASE_FOLDER
# A case folder holds recette.sce, base.sql (creates the database) and etat.sql (queries whose
# output is the data compared after the runs).
set -u
varnok=$(realpath "$1")
client=$(realpath "$2")
cas=$(realpath "$3")
export LC_ALL=C TZ=UTC
VARNOK=$varnok source "$(dirname "${BASH_SOURCE[0]}")/../windows/mode.sh"
travail=$(mktemp -d)
trap 'rm -rf "$travail"' EXIT

for moteur in sqlite oracle; do
  mkdir "$travail/$moteur"
  cd "$travail/$moteur" || exit 1
  cp "$cas/recette.sce" .
  sqlite3 base.db < "$cas/base.sql" || exit 1
  if [ $moteur = sqlite ]; then
    printf '[config]\nconnexion_BDD=/@sqlite:base.db\n' > varnok.ini
    "${LANCEUR_VARNOK[@]}" "$varnok" recette.sce < /dev/null > console 2> erreurs
  else
    printf 'XE base.db scott tiger\n' > services
    printf '[config]\nconnexion_BDD=scott/tiger@XE\n' > varnok.ini
    (export LD_LIBRARY_PATH=$client DOUBLE_OCI_SERVICES=$PWD/services; bibliotheques_windows
     "${LANCEUR_VARNOK[@]}" "$varnok" recette.sce < /dev/null > console 2> erreurs)
  fi
  echo $? > code
  sqlite3 base.db < "$cas/etat.sql" > etat
done

# What may differ: dates, durations, the engines' own error lines (Oracle's end with a newline,
# hence blank lines are dropped too) and the service name in the title block.
masquer() {
  lignes_lf "$1" | sed -E -e 's#[0-9]{2}/[0-9]{2}/[0-9]{4} [0-9]{2}:[0-9]{2}:[0-9]{2}#JJ/MM/AAAA hh:mm:ss#g' \
         -e 's# +[0-9]+\.[0-9]{2} secondes# X.XX secondes#' -e 's#^sur BDD .*#sur BDD#' \
         -e '/^ERREUR ORACLE >> /d' -e '/^$/d'
}

echec=0
cd "$travail" || exit 1
for fichier in console recette.LOG code etat; do
  if ! diff -a -u --label "sqlite ($fichier)" --label "oracle ($fichier)" \
      <(masquer sqlite/$fichier) <(masquer oracle/$fichier); then
    echec=1
  fi
done
for moteur in sqlite oracle; do
  if [ -s $moteur/erreurs ]; then
    echo "varnok ($moteur) a ecrit sur la sortie d'erreur :"
    cat $moteur/erreurs
    echec=1
  fi
done
# The scenario must have run: at least one verdict.
lignes_lf sqlite/console | grep -q ' : OK$' || { echo "aucun verdict"; echec=1; }
exit $echec
