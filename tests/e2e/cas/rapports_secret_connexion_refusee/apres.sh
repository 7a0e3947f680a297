# The connection error goes into both reports, and the password with it nowhere (the runner
# scans the reports as it scans the console and the log).
source "$CAS/../../rapports.sh"
echec=0
valider_junit r.xml || echec=1
verifier_tap r.tap 0 1 0 || echec=1
egal "erreur de connexion" "Erreur de connexion 14 : unable to open database file (fichier absente.db, chemin relatif au dossier courant)" \
  "$(junit '//testcase/error/@message' r.xml)" || echec=1
exit $echec
