#!/usr/bin/env bash
# Prepares a golden case e2e/cas/postgres_* in its temporary folder (the current one): a database
# of its own on the suite's throwaway server, named after the case folder, owned by varnok and
# filled from the case's base.pgsql; then lines of `env` that point libpq and apres.sh at it
# (PGHOST, PGPORT, PG_PSQL, PG_BASE). Exit 77, the case skipped, when no server was started.
# Called by a case's preparer.sh: exec bash "$CAS/../../../postgres/preparer_cas.sh"
set -u
info="$VARNOK_BUILD/tests/postgres/grappe.info"
[ -f "$info" ] || { echo "pas de serveur PostgreSQL de test ($info absent)"; exit 77; }
# shellcheck disable=SC1090
. "$info"
base=$(basename "$CAS")
psql_calme() {
  PGOPTIONS='-c client_min_messages=warning' "$PG_PSQL" -X -q -h "$PG_HOTE" -p "$PG_PORT" -v ON_ERROR_STOP=1 "$@" > /dev/null
}
psql_calme -U postgres -d postgres -c "drop database if exists $base" -c "create database $base owner varnok" || exit 1
if [ -f base.pgsql ]; then
  PGPASSWORD=secret psql_calme -U varnok -d "$base" -f base.pgsql || exit 1
fi
cat >> env <<ENV
PGHOST=$PG_HOTE
PGPORT=$PG_PORT
PG_PSQL=$PG_PSQL
PG_BASE=$base
ENV
