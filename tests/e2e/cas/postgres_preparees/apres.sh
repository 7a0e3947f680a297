# Every row the scenario inserted was committed.
lignes=$("$PG_PSQL" -X -At -U postgres -d "$PG_BASE" -c "select string_agg(x::text, ',' order by x) from t") || exit 1
[ "$lignes" = "1,2,3,21,22" ] || { echo "lignes de t : $lignes"; exit 1; }
