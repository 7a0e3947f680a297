# The replaced report keeps its mode; a new one gets the mode the umask gives any new file.
source "$CAS/../../rapports.sh"
echec=0
valider_junit prive.xml || echec=1
egal "mode de prive.xml" 600 "$(stat -c %a prive.xml)" || echec=1
(umask 027 && "$VARNOK" --junit nouveau.xml recette.sce > /dev/null 2>&1) || { echo "second run en echec"; echec=1; }
egal "mode de nouveau.xml" 640 "$(stat -c %a nouveau.xml)" || echec=1
exit $echec
