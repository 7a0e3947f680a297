# Each statement ran once: s was called by 8 of them (the insert refused by the unique index
# included), and the trigger ran for the 4 inserts that reached the table (the same refused one
# included, before its index refused it).
etat=$(PGPASSWORD=secret "$PG_PSQL" -X -At -U varnok -d "$PG_BASE" -c "select (select last_value from s) || ',' || (select last_value from essais)")
test "$etat" = "8,4" || { echo "sequences : $etat (attendu 8,4)"; exit 1; }
