# The statement cancelled never called the sequence, and each of the others called it once.
valeur=$(PGPASSWORD=secret "$PG_PSQL" -X -At -U varnok -d "$PG_BASE" -c "select last_value from s")
test "$valeur" = 3 || { echo "sequence : $valeur (attendu 3)"; exit 1; }
