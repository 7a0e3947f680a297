# The work pending at the cut is lost: the server undid it.
test "$(sqlite3 base.db "select count(*) from t")" = 0
