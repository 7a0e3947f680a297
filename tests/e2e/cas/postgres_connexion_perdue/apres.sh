# The work pending when the backend ended is lost: the server undid it.
test "$(PGPASSWORD=secret "$PG_PSQL" -X -q -t -A -U varnok -d "$PG_BASE" -c "select count(*) from t")" = 0
