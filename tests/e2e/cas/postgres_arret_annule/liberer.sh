# Ends the second session of verrouiller.sh: its update is rolled back.
PGPASSWORD=secret "$PG_PSQL" -X -At -U varnok -d "$PG_BASE" \
  -c "select pg_terminate_backend(pid) from pg_stat_activity where application_name = 'verrou'" > /dev/null
