# The holder has ended; the row written after the lock is committed, the refused one is not.
bash "$CAS/../../verrou_sqlite.sh" rendre
test "$(sqlite3 base.db 'select group_concat(x) from t')" = 2
