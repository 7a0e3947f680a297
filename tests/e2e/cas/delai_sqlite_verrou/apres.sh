# The first statement waited about its limit of 2 s (not 60, not none), the second less.
duree=$(sed -n 's/^Dur.e traitement *\([0-9.]*\) secondes$/\1/p' sortie.console)
test -n "$duree" && awk -v d="$duree" 'BEGIN { exit !(d >= 1.9 && d < 15) }' || { echo "duree $duree"; exit 1; }
