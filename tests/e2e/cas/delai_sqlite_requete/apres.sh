# Three statements stopped at one second each: well under what no limit would take (forever),
# with room for a slow machine.
duree=$(sed -n 's/^Dur.e traitement *\([0-9.]*\) secondes$/\1/p' sortie.console)
test -n "$duree" && awk -v d="$duree" 'BEGIN { exit !(d >= 2.9 && d < 15) }' || { echo "duree $duree"; exit 1; }
test "$(sqlite3 base.db 'select group_concat(x) from t')" = 2
