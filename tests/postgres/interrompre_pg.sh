# Stops the run (SIGINT to the process given) once its session (application_name varnok_arret)
# waits for the row that the second session of verrou_pg.sh holds: the signal then comes during
# the statement, however slow the machine. For the golden cases e2e/cas/postgres_* (PG_PSQL and
# PG_BASE come from preparer_cas.sh).
# Usage: interrompre_pg.sh PID
etat=""
while ((SECONDS < 60)); do
  etat=$(PGPASSWORD=secret "$PG_PSQL" -X -At -U varnok -d "$PG_BASE" -c "select count(*) from pg_stat_activity
    where application_name = 'varnok_arret' and datname = current_database() and wait_event_type = 'Lock'")
  [ "$etat" = 1 ] && break
  sleep 0.05
done
kill -INT "$1"
