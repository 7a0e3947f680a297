#!/usr/bin/env bash
# Replays a golden case written for SQLite on the throwaway PostgreSQL server: the same scenario
# and standard input, the same data (the case's base.sql), and compares the verdict lines and the
# summary of the log with those the case expects. Error lines and database messages differ from
# engine to engine and are not compared.
# Usage: rejouer.sh VARNOK CASE_FOLDER INFO   (exit 77 when no server was started)
# With VARNOK_CONFIG_EN_PLUS set, its lines are added to the [config] section of the case's
# configuration.
set -u
varnok=$(realpath "$1")
cas=$(realpath "$2")
info=$3
[ -f "$info" ] || { echo "pas de serveur PostgreSQL de test ($info absent)"; exit 77; }
# shellcheck disable=SC1090
. "$info"
export LC_ALL=C TZ=UTC PGHOST=$PG_HOTE PGPORT=$PG_PORT
psql_calme() { PGOPTIONS='-c client_min_messages=warning' "$PG_PSQL" -X -q -v ON_ERROR_STOP=1 "$@" > /dev/null; }
base=portable_$(basename "$cas")

travail=$(mktemp -d)
trap 'rm -rf "$travail"' EXIT
cd "$travail" || exit 1
cp "$cas/recette.sce" .
psql_calme -U postgres -d postgres -c "drop database if exists $base" -c "create database $base owner varnok" || exit 1
if [ -f "$cas/base.sql" ]; then
  PGPASSWORD=secret psql_calme -U varnok -d "$base" -f "$cas/base.sql" || exit 1
fi
# The case's configuration, its connection string aimed at the PostgreSQL database.
sed -E "s#^connexion_BDD=.*#connexion_BDD=varnok/secret@postgresql:///$base#" "$cas/varnok.ini" > varnok.ini
if [ -n "${VARNOK_CONFIG_EN_PLUS:-}" ]; then
  en_plus=$VARNOK_CONFIG_EN_PLUS perl -0777 -i -pe 's/^\[config\][^\n]*\n/$&$ENV{en_plus}\n/m' varnok.ini
fi
entree=/dev/null
[ -f "$cas/entree" ] && entree="$cas/entree"
"$varnok" recette.sce < "$entree" > sortie.console 2> sortie.erreurs
code=$?

verdicts() { grep -a -E ' : (OK|KO|NON EFFECTUE)$|^nb tests : ' "$1"; }
echec=0
[ "$code" -eq 0 ] || { echo "code de sortie $code"; cat sortie.console; echec=1; }
diff -a -u --label "SQLite (attendu.log)" --label "PostgreSQL" <(verdicts "$cas/attendu.log") <(verdicts recette.LOG) || echec=1
# The password of the connection string is never shown.
grep -a -q secret sortie.console recette.LOG && { echo "le mot de passe apparait dans la sortie"; echec=1; }
[ -s sortie.erreurs ] && { echo "varnok a ecrit sur la sortie d'erreur :"; cat sortie.erreurs; echec=1; }
exit $echec
