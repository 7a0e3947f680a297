# The JUnit failure and the TAP block of a table's KO carry its difference lines after its
# verdict's counts; the HTML page shows them in the test's details.
source "$CAS/../../rapports.sh"
echec=0
valider_junit r.xml || echec=1
verifier_tap r.tap 1 1 0 || echec=1
suite=/testsuites/testsuite
egal "echec JUnit" "theo 2 lignes, reel 2 lignes
  ligne 2 : attendu 2 | c
  ligne 2 : obtenu  2 | b
                        ^" "$(junit "$suite/testcase[1]/failure" r.xml)" || echec=1
egal "bloc TAP de R01" '  message: "theo 2 lignes, reel 2 lignes\n  ligne 2 : attendu 2 | c\n  ligne 2 : obtenu  2 | b\n                        ^"
  theo: "2 lignes"
  reel: "2 lignes"
  difference: "  ligne 2 : attendu 2 | c\n  ligne 2 : obtenu  2 | b\n                        ^"' \
  "$(sed -n '/^not ok 1 /,/^  \.\.\.$/p' r.tap | grep -E '^  (message|theo|reel|difference):')" || echec=1
grep -q 'Différence des tables' r.html || { echo "la page HTML n'a pas la difference des tables de R01"; echec=1; }
exit $echec
