# A run killed half way is in the merged reports as an error that says how it ended, its TAP
# subtest holding the records it wrote before; the runs around it are there whole, and the
# reports the killed run had begun are not left behind.
source "$CAS/../../rapports.sh"
echec=0
valider_junit r.xml || echec=1
verifier_tap r.tap 2 1 0 || echec=1
suite='/testsuites/testsuite[@name="tue.sce"]'
egal "erreur de l'enfant tue" "1|en erreur (arrêté par le signal 9)" \
  "$(junit "$suite/@errors" r.xml)|$(junit "$suite/testcase/error/@message" r.xml)" || echec=1
egal "totaux de la campagne (tests failures errors)" "3 0 1" \
  "$(junit /testsuites/@tests r.xml) $(junit /testsuites/@failures r.xml) $(junit /testsuites/@errors r.xml)" || echec=1
egal "sous-test TAP de l'enfant tue" "$(printf '# Subtest: tue.sce\n    ok 1 - K0 - fini avant la fin brutale')" \
  "$(grep -A1 '^# Subtest: tue.sce' r.tap)" || echec=1
grep -q -x 'not ok 2 - tue.sce' r.tap || { echo "TAP : tue.sce devrait etre not ok 2"; echec=1; }
# The page: the killed run's section says how it ended, over one row in error.
grep -q -F '<section class="scenario" id="sc2"><h2>tue.sce</h2>
<p class="etat-scenario">en erreur (arrêté par le signal 9)</p>' r.html || { echo "page : section de tue.sce"; echec=1; }
egal "lignes de la page (reussies, en erreur)" "2 1" "$(grep -c '<details class="t r"' r.html) $(grep -c '<details class="t e"' r.html)" || echec=1
[ -z "$(ls -A tmp)" ] || { echo "fichiers temporaires restes : $(ls -A tmp)"; echec=1; }
exit $echec
