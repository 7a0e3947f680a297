# The link to the server is cut in the middle of the run: the first failure (ORA-03113) is
# followed once by the line that says the connection is lost; every later statement still runs
# and fails (ORA-03114), and the run reaches its summary
TITLE Connexion perdue
ID C01
TXT avant la coupure
SQLX insert into t values (1)
THEO 1
SQLI select count(*) from t
ASSERT=
SYSTEM echo coupure> coupure
ID C02
TXT apres la coupure
SQLI select count(*) from t
ASSERT=
ID C03
TXT les commandes suivantes echouent
SQLX insert into t values (2)
SQLS select 'x' from dual
ASSERT=
SQLSET v=select 'y' from dual
SQLX commit
ECHO fin du scenario
