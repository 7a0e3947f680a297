# A run that cannot connect reports one error test, "connexion", with the connection error.
source "$CAS/../../rapports.sh"
echec=0
valider_junit r.xml || echec=1
verifier_tap r.tap 0 1 0 || echec=1
egal "test de connexion" "connexion" "$(junit '//testcase/@name' r.xml)" || echec=1
egal "son erreur" "Erreur de connexion 14 : unable to open database file (fichier absente.db, chemin relatif au dossier courant)" "$(junit '//testcase/error/@message' r.xml)" || echec=1
exit $echec
