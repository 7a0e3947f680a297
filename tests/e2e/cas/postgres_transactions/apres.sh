# Only what the scenario committed is in the database; the table created then rolled back is not.
lignes=$("$PG_PSQL" -X -At -U postgres -d "$PG_BASE" -c "select string_agg(x::text, ',' order by x) from t") || exit 1
[ "$lignes" = "0,1,2,4,10,14,20" ] || { echo "lignes de t : $lignes"; exit 1; }
table_u=$("$PG_PSQL" -X -At -U postgres -d "$PG_BASE" -c "select count(*) from pg_class where relname = 'u'") || exit 1
[ "$table_u" = "0" ] || { echo "la table u existe"; exit 1; }
