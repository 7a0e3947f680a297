sqlite3 base.db "select group_concat(x) from t" | grep -qx "1,2"
