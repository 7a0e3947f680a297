# A second session takes the row id = 1 and holds it, its transaction open, until liberer.sh
# ends it (or 30 seconds have passed). Returns once the lock is held: the session has gone past
# its update and sleeps.
PGPASSWORD=secret PGAPPNAME=verrou "$PG_PSQL" -X -q -U varnok -d "$PG_BASE" \
  -c "begin; update t set x = 9 where id = 1; select pg_sleep(30);" > /dev/null 2>&1 < /dev/null &
for attente in $(seq 200); do
  tient=$(PGPASSWORD=secret "$PG_PSQL" -X -At -U varnok -d "$PG_BASE" \
    -c "select count(*) from pg_stat_activity where application_name = 'verrou' and wait_event = 'PgSleep'")
  [ "$tient" = 1 ] && exit 0
  sleep 0.05
done
exit 1
