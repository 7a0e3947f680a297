# A campaign stopped under Windows still writes its reports, whole: both stopped runs as errors
# (the TAP subtest of the first holding the record it wrote before the stop), the scenario never
# started as skipped; the summary in the campaign's order; no temporary file left.
source "$CAS/../../rapports.sh"
echec=0
ascii() { perl -pe 's/[\x80-\xff]/./g' -- "$@"; }
attendu='Campagne : 3 sc.nario(s)
  a_lent.sce : en erreur (arr.t. par le signal 2)
  m_lent.sce : en erreur (arr.t. par le signal 2)
  b.sce : non lanc. (campagne arr.t.e)
Total : 3 sc.nario(s), 0 termin.(s), 0 non d.marr.(s), 2 en erreur, 1 non lanc.(s)
nb tests : 0,    dont KO : 0 (-.--%) et OK : 0 (-.--%)'
diff <(printf '%s\n' "$attendu") <(sed -n '/^Campagne :/,$p' sortie.console | ascii) || echec=1
valider_junit r.xml || echec=1
verifier_tap r.tap 0 2 1 || echec=1
arrete="en erreur (arrêté par le signal 2)"
egal "JUnit des scenarios arretes et du non lance" "$arrete|$arrete|non lancé (campagne arrêtée)" \
  "$(junit '/testsuites/testsuite[1]/testcase/error/@message' r.xml)|$(junit '/testsuites/testsuite[2]/testcase/error/@message' r.xml)|$(junit '/testsuites/testsuite[3]/testcase/skipped/@message' r.xml)" || echec=1
egal "totaux JUnit (tests failures errors)" "3 0 2" \
  "$(junit /testsuites/@tests r.xml) $(junit /testsuites/@failures r.xml) $(junit /testsuites/@errors r.xml)" || echec=1
egal "sous-test TAP du scenario arrete" "$(printf '# Subtest: a_lent.sce\n    ok 1 - L1 - un OK')" \
  "$(grep -A1 '^# Subtest: a_lent.sce' r.tap)" || echec=1
egal "lignes de la page (en erreur, sans assertion)" "2 1" \
  "$(grep -c '<details class="t e"' r.html) $(grep -c '<details class="t s"' r.html)" || echec=1
grep -q -F '<p class="etat-scenario">non lancé (campagne arrêtée)</p>' r.html || { echo "page : b.sce sans sa raison"; echec=1; }
grep -q '</html>' r.html || { echo "page incomplete"; echec=1; }
[ -z "$(ls -A tmp)" ] || { echo "fichiers temporaires restes : $(ls -A tmp)"; echec=1; }
exit $echec
