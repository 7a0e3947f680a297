#!/usr/bin/env bash
# A second session holding the row id = 1 of table t in the case's database, for the golden
# cases e2e/cas/postgres_* that need a statement to wait for a lock (PG_PSQL and PG_BASE come
# from preparer_cas.sh). Sessions are told apart by database, so cases running side by side
# on the suite's server never see each other's.
# Usage: verrou_pg.sh prendre   the session updates the row and holds it, its transaction open,
#                               until `rendre` (or 30 seconds have passed); returns once it has
#                               gone past its update and sleeps, exit 1 if it never does
#                               (within the 30 seconds it holds the row)
#        verrou_pg.sh rendre    ends that session: its update is rolled back
set -u
psql_varnok() { PGPASSWORD=secret "$PG_PSQL" -X -At -U varnok -d "$PG_BASE" "$@"; }
SESSION="application_name = 'varnok_verrou' and datname = current_database()"
case "${1:-}" in
  prendre)
    PGAPPNAME=varnok_verrou psql_varnok -q -c "begin; update t set x = 9 where id = 1; select pg_sleep(30);" \
      > /dev/null 2>&1 < /dev/null &
    while ((SECONDS < 30)); do
      [ "$(psql_varnok -c "select count(*) from pg_stat_activity where $SESSION and wait_event = 'PgSleep'")" = 1 ] &&
        exit 0
      sleep 0.05
    done
    exit 1
    ;;
  rendre) psql_varnok -c "select pg_terminate_backend(pid) from pg_stat_activity where $SESSION" > /dev/null ;;
  *) echo "usage : verrou_pg.sh prendre | rendre" >&2; exit 2 ;;
esac
