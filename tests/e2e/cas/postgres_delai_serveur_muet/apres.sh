# The frozen server process goes on, finds its connection closed and ends.
[ -f fige.pid ] && kill -CONT "$(cat fige.pid)"
duree=$(sed -n 's/^Dur.e traitement *\([0-9.]*\) secondes$/\1/p' sortie.console)
test -n "$duree" && awk -v d="$duree" 'BEGIN { exit !(d >= 1.9 && d < 15) }' || { echo "duree $duree"; exit 1; }
