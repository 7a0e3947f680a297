# PAUSE and SYSTEM end a batch: every statement before them has answered when they run, and
# none after them has been sent. A second session adds a row during the SYSTEM: the count read
# after it sees the row, the one read before it does not.
TITLE Lots, PAUSE et SYSTEM
ID S01
TXT avant le SYSTEM
THEO 0
SQLI select count(*) from t
ASSERT=
THEO 1
SQLI select nextval('s')
ASSERT=
SYSTEM PGPASSWORD=secret "$PG_PSQL" -X -q -U varnok -d "$PG_BASE" -c "insert into t values (1)"
ID S02
TXT apres le SYSTEM
THEO 1
SQLI select count(*) from t
ASSERT=
THEO 2
SQLI select nextval('s')
ASSERT=
PAUSE suite
ID S03
TXT apres la PAUSE
SYSTEM PGPASSWORD=secret "$PG_PSQL" -X -q -U varnok -d "$PG_BASE" -c "insert into t values (2)"
THEO 2
SQLI select count(*) from t
ASSERT=
