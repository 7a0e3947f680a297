# Each query that calls the sequence ran once.
valeur=$(PGPASSWORD=secret "$PG_PSQL" -X -At -U varnok -d "$PG_BASE" -c "select last_value from s")
test "$valeur" = 42 || { echo "sequence : $valeur (attendu 42)"; exit 1; }
