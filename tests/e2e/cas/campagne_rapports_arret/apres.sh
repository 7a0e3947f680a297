# A campaign stopped by Ctrl+C still writes its reports, whole: the stopped run as an error
# with the records it wrote before the stop, the scenario never started as skipped.
source "$CAS/../../rapports.sh"
echec=0
valider_junit r.xml || echec=1
verifier_tap r.tap 0 1 1 || echec=1
egal "JUnit du scenario arrete et du non lance" "en erreur (arrêté par le signal 2)|non lancé (campagne arrêtée)" \
  "$(junit '/testsuites/testsuite[1]/testcase/error/@message' r.xml)|$(junit '/testsuites/testsuite[2]/testcase/skipped/@message' r.xml)" || echec=1
egal "sous-test TAP du scenario arrete" "$(printf '# Subtest: a_lent.sce\n    ok 1 - L1 - un OK')" \
  "$(grep -A1 '^# Subtest: a_lent.sce' r.tap)" || echec=1
egal "lignes de la page (en erreur, sans assertion)" "1 1" \
  "$(grep -c '<details class="t e"' r.html) $(grep -c '<details class="t s"' r.html)" || echec=1
grep -q -F '<p class="etat-scenario">non lancé (campagne arrêtée)</p>' r.html || { echo "page : b.sce sans sa raison"; echec=1; }
[ -z "$(ls -A tmp)" ] || { echo "fichiers temporaires restes : $(ls -A tmp)"; echec=1; }
exit $echec
