# The holder has ended; the row written after the lock is committed, the refused one is not.
touch liberer
test "$(sqlite3 base.db 'select group_concat(x) from t')" = 2
