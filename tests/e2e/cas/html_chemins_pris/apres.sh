# A page refused because the JUnit report takes its path, then because the run reads it (the
# configuration): the file stays as it was, and nothing is left beside it.
echec=0
egal() { [ "$2" = "$3" ] || { echo "$1 : attendu [$2], obtenu [$3]"; echec=1; }; }
grep -q '<testsuites' r.xml || { echo "r.xml n'est plus le rapport JUnit"; echec=1; }
cp varnok.ini avant.ini
"$VARNOK" --html ./varnok.ini --code-retour recette.sce > console 2>&1
egal "code du run" 2 "$?"
egal "ligne d'erreur" "erreur d'ouverture du rapport ./varnok.ini" "$(grep '^erreur' console)"
cmp -s avant.ini varnok.ini || { echo "varnok.ini a change"; echec=1; }
ls ./*.tmp > /dev/null 2>&1 && { echo "fichiers laisses : $(ls ./*.tmp)"; echec=1; }
exit $echec
