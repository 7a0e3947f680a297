test "$(sqlite3 base.db "select group_concat(x) from t")" = "1,3"
