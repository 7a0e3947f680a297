# A run terminated by force half way, whose exit code 1 is the one a run refused before it began
# ends with: it is in error, ended without its summary, in the console and the merged reports,
# its TAP subtest holding the records it wrote before; the runs around it are there whole, and no
# temporary file of the campaign or of the runs is left.
source "$CAS/../../rapports.sh"
echec=0
raison="en erreur (fini sans résumé, code de sortie 1)"
valider_junit r.xml || echec=1
verifier_tap r.tap 2 1 0 || echec=1
suite='/testsuites/testsuite[@name="tue.sce"]'
egal "erreur de l'enfant termine" "1|$raison" \
  "$(junit "$suite/@errors" r.xml)|$(junit "$suite/testcase/error/@message" r.xml)" || echec=1
egal "totaux de la campagne (tests failures errors)" "3 0 1" \
  "$(junit /testsuites/@tests r.xml) $(junit /testsuites/@failures r.xml) $(junit /testsuites/@errors r.xml)" || echec=1
egal "suites entieres des autres" "1 1" \
  "$(junit '/testsuites/testsuite[@name="a.sce"]/@tests' r.xml) $(junit '/testsuites/testsuite[@name="c.sce"]/@tests' r.xml)" || echec=1
egal "sous-test TAP de l'enfant termine" "$(printf '# Subtest: tue.sce\n    ok 1 - K0 - fini avant la fin brutale')" \
  "$(grep -A1 '^# Subtest: tue.sce' r.tap)" || echec=1
grep -q -x 'not ok 2 - tue.sce' r.tap || { echo "TAP : tue.sce devrait etre not ok 2"; echec=1; }
grep -q -F "<section class=\"scenario\" id=\"sc2\"><h2>tue.sce</h2>
<p class=\"etat-scenario\">$raison</p>" r.html || { echo "page : section de tue.sce"; echec=1; }
egal "lignes de la page (reussies, en erreur)" "2 1" "$(grep -c '<details class="t r"' r.html) $(grep -c '<details class="t e"' r.html)" || echec=1
grep -q '</html>' r.html || { echo "page incomplete"; echec=1; }
[ -z "$(ls -A tmp)" ] || { echo "fichiers temporaires restes : $(ls -A tmp)"; echec=1; }
exit $echec
