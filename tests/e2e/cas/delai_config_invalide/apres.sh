# Nothing ran: the log is empty and the table too.
test ! -s recette.LOG
test "$(sqlite3 base.db 'select count(*) from t')" = 0
