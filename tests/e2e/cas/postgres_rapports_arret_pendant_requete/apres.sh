# Ctrl+C (sent by a command started before the tests) while the server sleeps in a statement:
# the statement is cancelled, and the TAP report already holds, whole, the two tests that ended
# before it (no plan); the JUnit report's temporary file is gone with the run.
source "$CAS/../../rapports.sh"
echec=0
egal "TAP arrete (plan, ok, not ok, skip, erreurs)" "incomplet 1 1 0 1" "$(compter_tap r.tap)" || echec=1
restes=$(ls -a | grep -E '^r\.xml')
[ -z "$restes" ] || { echo "restes du rapport JUnit : $restes"; echec=1; }
exit $echec
