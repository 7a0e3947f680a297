# The merged reports of a campaign with a failure, a pass and a scenario that cannot start:
# the expected texts once times are masked, the JUnit valid against the schema and the TAP read
# by prove; the same reports under -j 4; nothing left in the temporary folder.
source "$CAS/../../rapports.sh"
echec=0
# What changes from run to run in a report: its times, the machine, and the room left blank
# for the counts, whose width follows theirs.
masquer_rapport() {
  sed -E -e 's/ time="[0-9.]+"/ time="X"/g' -e 's/ timestamp="[^"]*"/ timestamp="X"/' -e 's/ hostname="[^"]*"/ hostname="X"/' \
    -e 's/" +>$/">/' -e 's/duree_ms: [0-9]+/duree_ms: X/' -- "$1"
}
verifier() {  # verifier XML TAP LABEL
  diff -u --label "attendu.xml" --label "$1 ($3)" "$CAS/attendu.xml" <(masquer_rapport "$1") || echec=1
  diff -u --label "attendu.tap" --label "$2 ($3)" "$CAS/attendu.tap" <(masquer_rapport "$2") || echec=1
  valider_junit "$1" || echec=1
  verifier_tap "$2" 1 2 0 || echec=1
}
verifier r.xml r.tap "-j 1"
"$VARNOK" -j 4 --code-retour --junit r4.xml --tap r4.tap recettes/ absent.sce > console.j4 2>&1
code=$?
[ $code = 2 ] || { echo "-j 4 : code $code"; echec=1; }
verifier r4.xml r4.tap "-j 4"
if [ "$MODE_WINDOWS" = 0 ] && [ -n "$(ls -A tmp)" ]; then
  echo "fichiers temporaires restes : $(ls -A tmp)"
  echec=1
fi
exit $echec
