ID E01
TXT une requete sans ligne en premier echec : code 0
SQLI select x from t
ID E02
TXT une instruction en echec
SQLX insert into absente values (1)
ID E03
TXT puis une requete sans ligne : code 0, jamais l'erreur precedente
SQLS select x from t
ID E04
TXT la session reste utilisable
SQLX insert into t values (1)
SQLX insert into t values (1)
SQLX insert into t values (2)
THEO 2
SQLI select count(*) from t
ASSERT=
SQLX commit
