# The read-only page is refused and left as it was; out of Windows, a symbolic link that
# points to nothing is refused too, and nothing is made where it points.
echec=0
egal() { [ "$2" = "$3" ] || { echo "$1 : attendu [$2], obtenu [$3]"; echec=1; }; }
egal ro.html "page gardee" "$(cat ro.html)"
[ "$MODE_WINDOWS" = 1 ] && exit $echec
ln -s absente.html mort.html
"$VARNOK" --html mort.html --code-retour recette.sce > console 2>&1
egal "code du run sur le lien mort" 2 "$?"
egal "ligne d'erreur" "erreur d'ouverture du rapport mort.html" "$(grep '^erreur' console)"
[ -e absente.html ] && { echo "un fichier a ete cree au bout du lien mort"; echec=1; }
[ -L mort.html ] || { echo "le lien mort a ete remplace"; echec=1; }
ls ./*.tmp > /dev/null 2>&1 && { echo "fichiers laisses : $(ls ./*.tmp)"; echec=1; }
exit $echec
