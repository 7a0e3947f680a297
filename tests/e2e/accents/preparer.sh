#!/usr/bin/env bash
# Prepares an accents case (e2e/cas/*accents) in its temporary folder, for the engine $1
# (sqlite, oracle or postgres): the scenario and the configuration of this folder, written in
# UTF-8, are converted to Windows-1252 for the golden run (Ω, which Windows-1252 lacks, becomes
# ¿ as the tool itself would read it); utf8/ gets them as they are, with encodage=utf-8, for
# verifier.sh. Then the engine's database is made from base.sql.
# Called by a case's preparer.sh: exec bash "$CAS/../../accents/preparer.sh" ENGINE
set -eu
accents=$(dirname "$(realpath "$0")")
moteur=$1
case $moteur in
  sqlite) chaine='/@sqlite:base.db' ;;
  oracle) chaine='scott/tiger@XE' ;;
  postgres) chaine="varnok/secret@postgresql:///$(basename "$CAS")" ;;
  *) echo "moteur inconnu : $moteur"; exit 1 ;;
esac
en_cp1252() { sed 's/Ω/¿/g' "$1" | iconv -f UTF-8 -t WINDOWS-1252; }

mkdir utf8
cp "$accents/recette.sce" utf8/recette.sce
sed -e "s#^connexion_BDD=.*#connexion_BDD=$chaine#" -e 's#^\[config\]$#[config]\nencodage=utf-8#' \
  "$accents/varnok.ini" > utf8/varnok.ini
en_cp1252 "$accents/recette.sce" > recette.sce
sed -e '/^encodage=/d' utf8/varnok.ini > varnok.utf8
en_cp1252 varnok.utf8 > varnok.ini
rm varnok.utf8

case $moteur in
  sqlite)
    sqlite3 base.db < "$accents/base.sql"
    cp base.db utf8/ ;;
  oracle)
    sqlite3 base.db < "$accents/base.sql"
    printf 'XE base.db scott tiger\n' > services ;;
  postgres)
    { echo "set client_encoding = 'UTF8';"; cat "$accents/base.sql"; } > base.pgsql
    exec bash "$accents/../../postgres/preparer_cas.sh" ;;
esac
