# Two statements stopped at one second each, far from the 30 s the first one asks for.
duree=$(sed -n 's/^Dur.e traitement *\([0-9.]*\) secondes$/\1/p' sortie.console)
test -n "$duree" && awk -v d="$duree" 'BEGIN { exit !(d >= 1.9 && d < 12) }' || { echo "duree $duree"; exit 1; }
test "$(sqlite3 base.db 'select count(*) from t')" = 1
