# The server stops in the middle of the run: every later statement gives its error line, the
# run reaches its summary
TITLE Serveur arrete
ID S01
TXT avant l'arret
SQLX insert into t values (1)
THEO 1
SQLI select count(*) from t
ASSERT=
SYSTEM bash arreter.sh > /dev/null 2>&1
ID S02
TXT apres l'arret
SQLI select count(*) from t
ASSERT=
SQLX insert into t values (2)
SQLS select 'x'
SQLSET v=select 'y'
SQLX commit
ECHO fin du scenario
