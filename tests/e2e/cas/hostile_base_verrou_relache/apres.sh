# The holder has ended; both rows are committed; the first statement waited for the lock, about
# a second.
bash "$CAS/../../verrou_sqlite.sh" rendre
test "$(sqlite3 base.db 'select group_concat(x) from t')" = 1,2 || exit 1
duree=$(sed -n 's/^Dur.e traitement *\([0-9.]*\) secondes$/\1/p' sortie.console)
test -n "$duree" && awk -v d="$duree" 'BEGIN { exit !(d >= 0.9 && d < 15) }' || { echo "duree $duree"; exit 1; }
