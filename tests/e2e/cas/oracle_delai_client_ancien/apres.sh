# The statement longer than the limit ran to its end.
duree=$(sed -n 's/^Dur.e traitement *\([0-9.]*\) secondes$/\1/p' sortie.console)
test -n "$duree" && awk -v d="$duree" 'BEGIN { exit !(d >= 1.4) }' || { echo "duree $duree"; exit 1; }
