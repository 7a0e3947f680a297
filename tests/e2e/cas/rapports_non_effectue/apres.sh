# NON EFFECTUE fails its test in both reports, as the summary counts it with the KOs, and fails
# the run under --code-retour; a test with no assertion at all stays skipped.
source "$CAS/../../rapports.sh"
echec=0
valider_junit r.xml || echec=1
verifier_tap r.tap 0 3 1 || echec=1
suite=/testsuites/testsuite
egal "comptes JUnit (tests failures errors skipped)" "4 3 0 1" \
  "$(junit "$suite/@tests" r.xml) $(junit "$suite/@failures" r.xml) $(junit "$suite/@errors" r.xml) $(junit "$suite/@skipped" r.xml)" || echec=1
cas() { printf '%s/testcase[%s]' "$suite" "$1"; }
egal "assertion sans resultat" "NON EFFECTUE|NON EFFECTUE, ligne 4 : ASSERT=" \
  "$(junit "$(cas 1)/failure/@type" r.xml)|$(junit "$(cas 1)/failure/@message" r.xml)" || echec=1
egal "un OK ne couvre pas un NON EFFECTUE" "NON EFFECTUE|NON EFFECTUE, ligne 10 : ASSERT?" \
  "$(junit "$(cas 2)/failure/@type" r.xml)|$(junit "$(cas 2)/failure/@message" r.xml)" || echec=1
# The failure's type is that of its first line, the body one line per failing ASSERT.
egal "NON EFFECTUE puis KO" "NON EFFECTUE|NON EFFECTUE, ligne 18 : ASSERT?
theo 2, reel 1" "$(junit "$(cas 4)/failure/@type" r.xml)|$(junit "$(cas 4)/failure" r.xml)" || echec=1
egal "sans assertion : saute" "aucune assertion" "$(junit "$(cas 3)/skipped/@message" r.xml)" || echec=1
egal "bloc TAP de N01" '  ---
  message: "NON EFFECTUE, ligne 4 : ASSERT="
  console: "N01    - assertion avant toute requete                                : NON EFFECTUE\n"
  ...' "$(sed -n '/^not ok 1 /,/^  \.\.\.$/p' r.tap | grep -v 'duree_ms' | tail -n +2)" || echec=1

# --code-retour alone judges the run the same way.
"$VARNOK" --code-retour recette.sce > /dev/null 2>&1
egal "code de retour sans rapport" 2 "$?" || echec=1
exit $echec
