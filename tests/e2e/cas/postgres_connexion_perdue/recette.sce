# Another session ends the run's backend in the middle of the run: the first failure is
# followed once by the line that says the connection is lost; every later statement still runs
# and fails, and the run reaches its summary
TITLE Connexion perdue
ID C01
TXT avant la fin de la session
SQLX insert into t values (1)
THEO 1
SQLI select count(*) from t
ASSERT=
SYSTEM bash terminer.sh > /dev/null 2>&1
ID C02
TXT apres la fin de la session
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
