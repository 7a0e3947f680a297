# The server process of the run's session stops answering: it is frozen (SIGSTOP) until apres.sh.
pid=$(PGPASSWORD=secret "$PG_PSQL" -X -At -U varnok -d "$PG_BASE" \
  -c "select pid from pg_stat_activity where application_name = 'varnok' and datname = '$PG_BASE'")
[ -n "$pid" ] || exit 1
echo "$pid" > fige.pid
kill -STOP "$pid"
