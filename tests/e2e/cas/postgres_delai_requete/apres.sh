# Three statements stopped at one second each, far from the 30 s they would take.
duree=$(sed -n 's/^Dur.e traitement *\([0-9.]*\) secondes$/\1/p' sortie.console)
test -n "$duree" && awk -v d="$duree" 'BEGIN { exit !(d >= 2.9 && d < 15) }' || { echo "duree $duree"; exit 1; }
test "$(PGPASSWORD=secret "$PG_PSQL" -X -At -U varnok -d "$PG_BASE" -c 'select count(*) from t where x = 0')" = 2
