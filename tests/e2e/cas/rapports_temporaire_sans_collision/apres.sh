# The TAP report named as the JUnit report's former temporary file is still there, whole, beside
# the JUnit report; a JUnit report named so that its former temporary file was the scenario
# leaves the scenario as it was and reports its test. No temporary file is left.
source "$CAS/../../rapports.sh"
echec=0
verifier_tap j.xml.tmp 1 0 0 || echec=1
valider_junit j.xml || echec=1
egal "tests de j.xml" 1 "$(junit '//testsuite/@tests' j.xml)" || echec=1
"$VARNOK" --junit q --code-retour q.tmp > q.console 2>&1 || { echo "run de q.tmp en echec ($?)"; echec=1; }
cmp -s q.tmp q.tmp.copie || { echo "le scenario q.tmp a change"; echec=1; }
egal "test de q" Q1 "$(junit '//testcase/@name' q | cut -d' ' -f1)" || echec=1
restes=$(ls -a | grep -E '\.[0-9A-Za-z]{6}\.tmp$')
[ -z "$restes" ] || { echo "fichiers temporaires restes : $restes"; echec=1; }
exit $echec
