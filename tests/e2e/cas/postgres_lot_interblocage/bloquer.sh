# A second session that takes the row id = 2, then waits for the row id = 1 that the run holds;
# returns once it waits (the superuser alone sees what its session waits for). It looks for deadlocks only after 30 seconds: the run's session, which
# looks after one second, is the one that finds the deadlock and fails. It ends once the run has
# ended (its update then goes through, and is rolled back).
PGAPPNAME=varnok_blocage "$PG_PSQL" -X -q -U postgres -d "$PG_BASE" \
  -c "set deadlock_timeout = '30s'; begin; update t set x = 2 where id = 2; update t set x = 2 where id = 1; rollback;" \
  > /dev/null 2>&1 < /dev/null &
while ((SECONDS < 30)); do
  [ "$("$PG_PSQL" -X -At -U postgres -d "$PG_BASE" -c "select count(*) from pg_stat_activity
    where application_name = 'varnok_blocage' and datname = current_database() and wait_event_type = 'Lock'")" = 1 ] && exit 0
  sleep 0.05
done
exit 1
