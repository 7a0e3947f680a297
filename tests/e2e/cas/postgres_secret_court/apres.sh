# The console, once the folder of the throwaway server's socket is masked: libpq's message whole,
# not one letter of it taken for the one-letter password.
sed "s#$PGHOST#<SOCKET>#g" sortie.console | diff -a -u --label attendu console.attendue --label obtenu - || exit 1
