# The rows before the COMMIT are in the table, those after it were rolled back at the end.
lignes=$(PGPASSWORD=secret "$PG_PSQL" -X -At -U varnok -d "$PG_BASE" -c "select string_agg(id::text, ',' order by id) from t")
test "$lignes" = "1,2,3" || { echo "lignes validees : $lignes (attendu 1,2,3)"; exit 1; }
