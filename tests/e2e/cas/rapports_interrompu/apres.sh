# A run killed half way: the TAP report holds the tests that ended and no plan, so prove reads
# it as incomplete; no JUnit report is in place.
source "$CAS/../../rapports.sh"
echec=0
egal "TAP interrompu (plan, ok, not ok, skip, erreurs)" "incomplet 1 0 0 1" "$(compter_tap r.tap)" || echec=1
prove --exec cat r.tap 2>&1 | grep -q 'No plan found' || { echo "prove devrait signaler le plan manquant"; echec=1; }
exit $echec
