# The lots 1/3, 2/3 and 3/3 of the folder: every scenario in exactly one of them, and each lot
# the scenarios whose place in the sorted list is its number modulo 3.
echec=0
for k in 1 2 3; do
  "$VARNOK" --lot $k/3 recettes/ 2>&1 | sed -n 's/^  \([^ ]*\) : nb tests.*/\1/p' | tr -d '\r' | tr '\\' '/' > lot.$k
done
[ "$(cat lot.1 | tr '\n' ' ')" = "recettes/s1.sce recettes/s4.sce recettes/s7.sce " ] || { echo "lot 1 : $(cat lot.1)"; echec=1; }
[ "$(sort lot.1 lot.2 lot.3 | uniq -c | awk '$1 != 1' | wc -l)" = 0 ] || { echo "un scenario dans deux lots"; echec=1; }
[ "$(cat lot.1 lot.2 lot.3 | sort | tr '\n' ' ')" = "$(ls recettes/*.sce | sort | tr '\n' ' ')" ] || { echo "lots incomplets"; echec=1; }
# More lots than scenarios: an empty lot is no error.
"$VARNOK" --lot 9/9 recettes/ > lot.9 2>&1 || { echo "lot vide : code $?"; echec=1; }
grep -q '^Campagne : 0 sc' lot.9 || { echo "lot vide : $(cat lot.9)"; echec=1; }
exit $echec
