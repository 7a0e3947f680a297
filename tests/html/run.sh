#!/usr/bin/env bash
# One browser check of a page written by a real run: varnok runs the scenario of runs/NAME with
# --html in FOLDER/run_NAME/, then the page goes through HTML Tidy (when installed) and
# navigateur.js as the model pages do, against runs/NAME/attendu.json, its screenshot kept as
# FOLDER/run_NAME.png.
#
# Usage: run.sh VARNOK NAME FOLDER
# runs/NAME holds varnok.ini, attendu.json, and recette.sce or generer.sh (run in the run's
# folder, it writes recette.sce there), or its scenarios and args, the run's arguments after
# --html rapport.html, one a line (a campaign); absent/ lists texts the page must not hold (the
# connection's password). Exit 77, the check skipped, when there is no browser or no Node.js.
set -eu
varnok=$(realpath "$1") nom=$2 dossier=$(mkdir -p "$3" && realpath "$3")
source_cas=$(dirname "$(realpath "${BASH_SOURCE[0]}")")/runs/$nom
. "$(dirname "$(realpath "${BASH_SOURCE[0]}")")/navigateur.sh"
travail=$dossier/run_$nom
rm -rf "$travail"
mkdir -p "$travail"
cp "$source_cas"/varnok.ini "$travail"/
cp "$source_cas"/*.sce "$travail"/ 2> /dev/null || true
cd "$travail"
[ -f "$source_cas"/generer.sh ] && bash "$source_cas"/generer.sh
arguments=(recette.sce)
[ -f "$source_cas"/args ] && mapfile -t arguments < "$source_cas"/args
# A campaign's own files go to a temporary folder of the run's, checked empty at the end.
mkdir tmp
code=0
TMPDIR=$travail/tmp "$varnok" --html rapport.html "${arguments[@]}" > console.txt 2>&1 || code=$?
if [ ! -f rapport.html ]; then
  cat console.txt
  echo "ECHEC : varnok (code $code) n'a pas ecrit rapport.html"
  exit 1
fi
if ls ./*.tmp > /dev/null 2>&1 || [ -n "$(ls -A tmp)" ]; then
  echo "ECHEC : fichiers temporaires laisses : $(ls ./*.tmp tmp/* 2> /dev/null)"
  exit 1
fi
if [ -f "$source_cas"/absent ]; then
  while IFS= read -r texte; do
    if grep -qF -- "$texte" rapport.html; then
      echo "ECHEC : la page montre \"$texte\""
      exit 1
    fi
  done < "$source_cas"/absent
fi
cp rapport.html "$dossier/run_$nom.html"
verifier_page "$dossier/run_$nom.html" "$source_cas/attendu.json" "$dossier/run_$nom.png"
