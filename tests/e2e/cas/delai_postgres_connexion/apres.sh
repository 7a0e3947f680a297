# The opening gave up at its limit of 1 s; without it, it would wait as long as the server.
kill "$(cat ecoute.pid)" 2> /dev/null
duree=$(awk -v debut="$(cat debut)" -v fin="$(date +%s.%N)" 'BEGIN { print fin - debut }')
awk -v d="$duree" 'BEGIN { exit !(d >= 0.9 && d < 10) }' || { echo "duree $duree"; exit 1; }
