# No session of the stopped run is left on the server while the second session still holds the
# row, and nothing sent behind the cancelled update ran.
bash "$CAS/../../../postgres/session_arretee.sh" || exit 1
valeur=$(PGPASSWORD=secret "$PG_PSQL" -X -At -U varnok -d "$PG_BASE" -c "select last_value from s")
test "$valeur" = 1 || { echo "sequence : $valeur (attendu 1)"; exit 1; }
