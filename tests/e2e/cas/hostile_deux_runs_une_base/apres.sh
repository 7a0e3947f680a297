# The second run ends as well, with its rows all committed and no locked database.
while ((SECONDS < 60)); do kill -0 "$(cat autre.pid)" 2> /dev/null || break; sleep 0.05; done
grep -q 'locked' autre.console && { echo "le second run a trouve la base verrouillee"; exit 1; }
grep -q '^B      - lignes du run B (theo 200, reel 200) *: OK$' autre.console || { echo "second run incomplet"; exit 1; }
test "$(sqlite3 base.db 'select count(*) from t')" = 400
