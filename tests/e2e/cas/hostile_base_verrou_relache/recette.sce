# Another process holds the database, and lets it go a second later: without any limit set, each
# statement waits for the lock, as an Oracle session waits for a row, and then runs.
SYSTEM bash "$CAS/../../verrou_sqlite.sh" prendre base.db
SYSTEM (sleep 1; bash "$CAS/../../verrou_sqlite.sh" rendre) > /dev/null 2>&1 &
ID B1
TXT lecture pendant le verrou
THEO 0
SQLI select count(*) from t
ASSERT=
SQLX insert into t values (1)
ECHO la suite est lue
SYSTEM bash "$CAS/../../verrou_sqlite.sh" rendre
ID B2
TXT ecriture apres le verrou
SQLX insert into t values (2)
SQLX commit
SQLI select count(*) from t
THEO 2
ASSERT=
