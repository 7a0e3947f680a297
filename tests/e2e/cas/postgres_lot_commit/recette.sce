# A COMMIT in the middle of statements sent ahead is sent once those before it have answered,
# and those after it wait for its answer: the rows before it are committed, a failure just
# before it undoes itself alone, and the rows after it are rolled back at the end of the run.
TITLE Lots et COMMIT
ID C01
TXT avant le COMMIT
SQLX insert into t values (1)
SQLX insert into t values (2)
SQLX insert into t values (1)
SQLX insert into t values (3)
THEO 3
SQLI select count(*) from t
ASSERT=
SQLX commit
ID C02
TXT apres le COMMIT
SQLX insert into t values (4)
SQLX insert into t values (5)
THEO 5
SQLI select count(*) from t
ASSERT=
SQLX  /* du scenario */ savepoint avant_six
SQLX insert into t values (6)
SQLX rollback to savepoint avant_six
THEO 5
SQLI select count(*) from t
ASSERT=
