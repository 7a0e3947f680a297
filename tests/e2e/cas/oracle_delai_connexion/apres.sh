# A server that never answers: the opening gave up at its limit of 1 s, not at the minute the
# client would wait without it.
duree=$(awk -v debut="$(cat debut)" -v fin="$(date +%s.%N)" 'BEGIN { print fin - debut }')
awk -v d="$duree" 'BEGIN { exit !(d >= 0.9 && d < 10) }' || { echo "duree $duree"; exit 1; }
