# The command line's limit (2 s) wins over the key's (60 s). Another process holds the database:
# a statement waits for it up to the limit, then fails with SQLite's busy error.
SYSTEM bash "$CAS/../../verrou_sqlite.sh" prendre base.db
SQLX insert into t values (1)
ECHO la suite est lue
SYSTEM bash "$CAS/../../verrou_sqlite.sh" rendre
# A lock released within the limit is waited for: the statement then runs.
SYSTEM bash "$CAS/../../verrou_sqlite.sh" prendre base.db
SYSTEM (sleep 0.5; bash "$CAS/../../verrou_sqlite.sh" rendre) > /dev/null 2>&1 &
SQLX insert into t values (2)
SYSTEM bash "$CAS/../../verrou_sqlite.sh" rendre
SQLX commit
ID V1
TXT ecriture apres le verrou relache
THEO 2
SQLI select group_concat(x) from t
ASSERT=
