# The opening waited about its limit of 1 s, then gave up.
duree=$(awk -v debut="$(cat debut)" -v fin="$(date +%s.%N)" 'BEGIN { print fin - debut }')
bash "$CAS/../../verrou_sqlite.sh" rendre
awk -v d="$duree" 'BEGIN { exit !(d >= 0.9 && d < 10) }' || { echo "duree $duree"; exit 1; }
