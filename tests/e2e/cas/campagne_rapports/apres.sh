# The merged reports of a campaign with a failure, a pass and a scenario that cannot start:
# the expected texts once times are masked, the JUnit valid against the schema and the TAP read
# by prove, the page's sections in the campaign's order; the same reports under -j 4 (the page
# the same but for times and the worker's database); nothing left in the temporary folder.
source "$CAS/../../rapports.sh"
echec=0
# What changes from run to run in a report: its times, the machine, and the room left blank
# for the counts, whose width follows theirs.
masquer_rapport() {
  sed -E -e 's/ time="[0-9.]+"/ time="X"/g' -e 's/ timestamp="[^"]*"/ timestamp="X"/' -e 's/ hostname="[^"]*"/ hostname="X"/' \
    -e 's/" +>$/">/' -e 's/duree_ms: [0-9]+/duree_ms: X/' -- "$1"
}
verifier() {  # verifier XML TAP LABEL
  diff -u --label "attendu.xml" --label "$1 ($3)" "$CAS/attendu.xml" <(masquer_rapport "$1") || echec=1
  diff -u --label "attendu.tap" --label "$2 ($3)" "$CAS/attendu.tap" <(masquer_rapport "$2") || echec=1
  valider_junit "$1" || echec=1
  verifier_tap "$2" 1 2 0 || echec=1
}
verifier r.xml r.tap "-j 1"
sections="$(printf '%s\n' 'id="sc1"><h2>recettes/a.sce</h2>' 'id="sc2"><h2>recettes/b.sce</h2>' 'id="sc3"><h2>absent.sce</h2>')"
egal "sections de la page" "$sections" "$(grep -o 'id="sc[0-9]*"><h2>[^<]*</h2>' r.html)" || echec=1
grep -q -F '<p class="etat-scenario">non démarré (code de sortie 1)</p>' r.html || { echo "page : absent.sce sans sa raison"; echec=1; }
grep -q -F Mdp_Secret9 r.html && { echo "page : le mot de passe y parait"; echec=1; }
# The slowest tests are the ones a run's times make slowest: their list is left out.
masquer_page() {
  perl -0777 -pe 's#<section id="lents">.*?</section>##s; s#\d+ ms#X ms#g; s#\d\d/\d\d/\d{4} \d\d:\d\d:\d\d#DATE#g;
                  s#\d+\.\d\d secondes#X secondes#g; s#base_\d\.db#base_N.db#g' -- "$1"
}
"$VARNOK" -j 4 --code-retour --junit r4.xml --tap r4.tap --html r4.html recettes/ absent.sce > console.j4 2>&1
code=$?
[ $code = 2 ] || { echo "-j 4 : code $code"; echec=1; }
verifier r4.xml r4.tap "-j 4"
diff -u --label "r.html (-j 1)" --label "r4.html (-j 4)" <(masquer_page r.html) <(masquer_page r4.html) || echec=1
if [ "$MODE_WINDOWS" = 0 ] && [ -n "$(ls -A tmp)" ]; then
  echo "fichiers temporaires restes : $(ls -A tmp)"
  echec=1
fi
exit $echec
