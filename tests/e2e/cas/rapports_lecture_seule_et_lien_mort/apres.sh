# Read-only reports are refused and left as they were. Then, out of Windows, symbolic links that
# point to nothing are refused as reports, and nothing is made where they point.
echec=0
egal() { [ "$2" = "$3" ] || { echo "$1 : attendu [$2], obtenu [$3]"; echec=1; }; }
egal ro.tap "tap garde" "$(cat ro.tap)"
egal ro.xml "xml garde" "$(cat ro.xml)"
[ "$MODE_WINDOWS" = 1 ] && exit $echec
ln -s absent.tap mort.tap
ln -s absent.xml mort.xml
"$VARNOK" --tap mort.tap --junit mort.xml --code-retour recette.sce > console 2>&1
egal "code du run sur les liens morts" 2 "$?"
egal "lignes d'erreur" "erreur d'ouverture du rapport mort.tap
erreur d'ouverture du rapport mort.xml" "$(grep '^erreur' console)"
[ -e absent.tap ] || [ -e absent.xml ] && { echo "un fichier a ete cree au bout d'un lien mort"; echec=1; }
[ -L mort.tap ] && [ -L mort.xml ] || { echo "un lien mort a ete remplace"; echec=1; }
exit $echec
