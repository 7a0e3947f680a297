#!/usr/bin/env bash
# After a golden case e2e/cas/postgres_* whose run was stopped while its session (application_name
# varnok_arret) waited for the row that verrou_pg.sh holds: waits until no session of the stopped
# run is left on the server while the second session still holds the row, then ends that second
# session. Exit 1 when the run's session is still there, or the row was given up first (the
# run's session could then have ended without the cancel request). PG_PSQL and PG_BASE come from
# preparer_cas.sh.
set -u
etat=""
while ((SECONDS < 60)); do
  etat=$(PGPASSWORD=secret "$PG_PSQL" -X -At -U varnok -d "$PG_BASE" -c "select
    count(*) filter (where application_name = 'varnok_arret'), count(*) filter (where application_name = 'varnok_verrou')
    from pg_stat_activity where datname = current_database()")
  [ "$etat" = "0|1" ] && break
  # The holder gone, the row is free: the run's session could have ended without the cancel.
  [ "${etat#*|}" = 0 ] && break
  sleep 0.05
done
bash "$(dirname "${BASH_SOURCE[0]}")/verrou_pg.sh" rendre
test "$etat" = "0|1" || { echo "la session du run arrete attend toujours sur le serveur, ou la ligne n'est plus tenue ($etat)"; exit 1; }
