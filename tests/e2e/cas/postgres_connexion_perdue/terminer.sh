# Another session ends the run's backend, as an administrator would, and waits until it is gone.
PGOPTIONS='-c client_min_messages=warning' "$PG_PSQL" -X -q -t -v ON_ERROR_STOP=1 -U postgres -d postgres \
  -c "select pg_terminate_backend(pid, 5000) from pg_stat_activity
      where datname = '$PG_BASE' and application_name = 'varnok'"
