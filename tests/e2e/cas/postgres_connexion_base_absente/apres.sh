# The console, once the folder of the throwaway server's socket is masked: libpq's message for
# the refused connection, where the password never shows.
sed "s#$PGHOST#<SOCKET>#g" sortie.console | diff -a -u --label attendu console.attendue --label obtenu - || exit 1
if grep -a -q -e Mauvais-Mot -e secret sortie.console recette.LOG; then echo "mot de passe affiche"; exit 1; fi
