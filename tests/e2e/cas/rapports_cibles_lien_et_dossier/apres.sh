# The JUnit report replaces the file the link points to and leaves the link; the folder given
# for the TAP report is refused and stays a folder.
source "$CAS/../../rapports.sh"
echec=0
[ -L lien.xml ] || { echo "lien.xml n'est plus un lien"; echec=1; }
valider_junit sous/vrai.xml || echec=1
egal "tests" 1 "$(junit '//testsuite/@tests' sous/vrai.xml)" || echec=1
[ -d dossier ] || { echo "dossier n'est plus un dossier"; echec=1; }
exit $echec
