# The console, once the folder of the throwaway server's socket is masked: the message still
# names the user, whose name is also the password tried.
sed "s#$PGHOST#<SOCKET>#g" sortie.console | diff -a -u --label attendu console.attendue --label obtenu - || exit 1
