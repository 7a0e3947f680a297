# Reports named after the database (spelt another way) and the configuration in use are refused:
# both files are as they were. Then, out of Windows, the database named by a "file:" URI and
# reached through a symbolic link is refused all the same.
echec=0
cmp -s varnok.ini varnok.ini.copie || { echo "la configuration a change"; echec=1; }
cmp -s prod.db prod.db.copie || { echo "la base a change"; echec=1; }
[ "$MODE_WINDOWS" = 1 ] && exit $echec
mkdir sous && cd sous || exit 1
printf '[config]\nconnexion_BDD=/@sqlite:file:../prod.db?mode=rw\n' > varnok.ini
ln -s ../prod.db lien.db
"$VARNOK" --junit lien.db --code-retour ../recette.sce > console 2>&1
code=$?
[ "$code" = 2 ] || { echo "run par le lien : code $code, 2 attendu"; echec=1; }
grep -q "^erreur d'ouverture du rapport lien.db$" console || { echo "run par le lien : rapport non refuse"; cat console; echec=1; }
cmp -s ../prod.db ../prod.db.copie || { echo "la base a change par le lien"; echec=1; }
exit $echec
