# Failures in the middle of statements sent ahead: the server refuses what follows a failed
# statement, which is sent again behind the next one, once the failure is undone. No statement
# runs twice or out of order: the sequence s moves once per statement that calls it, in the
# scenario's order, and essais once per insert that reaches the table (apres.sh reads them).
TITLE Lots et echecs
ID E01
TXT une violation d'unicite au milieu des insertions
SQLX insert into t values (1, nextval('s'))
SQLX insert into t values (1, nextval('s'))
SQLX insert into t values (2, nextval('s'))
THEO 1:1,2:3
SQLS select string_agg(id || ':' || n, ',' order by id) from t
ASSERT=
ID E02
TXT des requetes en echec entre des valeurs de la sequence
THEO 4
SQLI select nextval('s')
ASSERT=
SQLI select 1 / 0
SQLS select x from absente
THEO 5
SQLI select nextval('s')
ASSERT=
SQLX insert into absente values (1)
THEO 6
SQLI select nextval('s')
ASSERT=
ID E03
TXT une instruction qui n'est pas une requete, donnee a SQLI
SQLI insert into t values (3, nextval('s'))
THEO 8
SQLI select nextval('s')
ASSERT=
ID E04
TXT une requete sans ligne, puis la suite
SQLI select 1 where false
THEO 3
SQLI select count(*) from t
ASSERT=
