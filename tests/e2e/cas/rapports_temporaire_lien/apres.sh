# The link and the file it points to are left alone; the report is in place.
source "$CAS/../../rapports.sh"
echec=0
egal "victime.txt" "a garder" "$(cat victime.txt)" || echec=1
[ -L r.xml.tmp ] || { echo "r.xml.tmp n'est plus un lien"; echec=1; }
valider_junit r.xml || echec=1
egal "tests de r.xml" 1 "$(junit '//testsuite/@tests' r.xml)" || echec=1
exit $echec
