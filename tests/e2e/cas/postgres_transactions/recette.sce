# Oracle's session rules on PostgreSQL: a failing statement undoes itself alone
TITLE Transactions
ID T01
TXT un echec entre deux insertions les garde toutes deux
SQLX insert into t values (1)
SQLX insert into t values (1)
SQLX insert into t values (2)
THEO 3
SQLI select count(*) from t
ASSERT=
ID T02
TXT des requetes en echec ne perdent rien
SQLI select 1 / 0
SQLS select x from absente
SQLS select x from t where x = 99
SQLI select count(*) from t
ASSERT=
SQLX commit
ID T03
TXT ROLLBACK du scenario, puis nouvelle transaction
SQLX insert into t values (3)
SQLX rollback
SQLX insert into t values (4)
SQLI select count(*) from t
THEO 4
ASSERT=
SQLX commit
ID T04
TXT DDL annulee par ROLLBACK
SQLX create table u (y integer)
SQLX insert into u values (1)
SQLX rollback
THEO -907
SQLI select count(*) from u
ASSERT=
ID T05
TXT points de sauvegarde du scenario
SQLX insert into t values (10)
SQLX savepoint a
SQLX insert into t values (11)
SQLX insert into t values (11)
SQLX insert into t values (12)
SQLX rollback to savepoint a
SQLX insert into t values (13)
SQLX release savepoint a
THEO 10,13
SQLS select string_agg(x::text, ',' order by x) from t where x >= 10
ASSERT=
ID T06
TXT une instruction donnee a SQLI est executee
SQLI update t set x = 14 where x = 13
THEO 10,14
SQLS select string_agg(x::text, ',' order by x) from t where x >= 10
ASSERT=
ID T07
TXT un avertissement fait echouer l'instruction, qui garde son effet
SQLX do $$ begin insert into t values (20); raise warning 'attention : %', 20; end $$
THEO 1
SQLI select count(*) from t where x = 20
ASSERT=
SQLX commit
ID T08
TXT insertion jamais validee, annulee en fin de traitement
SQLX insert into t values (30)
THEO 1
SQLI select count(*) from t where x = 30
ASSERT=
