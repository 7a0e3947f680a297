# An all-OK scenario: exit status 0 with --code-retour, a duration per test that covers the
# time the test took, and the console text of a test cut at 4 KB with a note.
source "$CAS/../../rapports.sh"
echec=0
valider_junit r.xml || echec=1
verifier_tap r.tap 3 0 0 || echec=1
duree=$(sed -n '/^ok 2 /,/^  \.\.\./s/^  duree_ms: //p' r.tap)
[ "$duree" -ge 300 ] || { echo "TAP : T2 dure $duree ms, au moins 300 attendus"; echec=1; }
awk -v t="$(junit '//testcase[2]/@time' r.xml)" 'BEGIN { exit !(t >= 0.3) }' || { echo "JUnit : T2 trop court"; echec=1; }
console=$(junit '//testcase[3]/system-out' r.xml)
egal "note de la console coupee" "[... 2012 octets de plus non repris]" "$(tail -n 1 <<< "$console")" || echec=1
egal "console gardee" 4096 "$(head -n -1 <<< "$console" | head -c -1 | wc -c)" || echec=1
exit $echec
