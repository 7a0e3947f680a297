ID T01
TXT insertion validee
SQLX insert into t values (1)
SQLX commit
ID T02
TXT insertion non validee, vue dans la session
SQLX insert into t values (2)
THEO 2
SQLI select count(*) from t
ASSERT=
ID T03
TXT rollback du scenario, puis nouvelle transaction
SQLX rollback
SQLX insert into t values (3)
SQLX commit
SQLX insert into t values (4)
THEO 2
SQLI select count(*) from t
ASSERT<
