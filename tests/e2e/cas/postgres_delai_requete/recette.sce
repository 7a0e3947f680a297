# Each statement waits one second at most for the server: past it, the statement is cancelled,
# the session goes on, and the work pending before it is kept.
SQLX insert into t values (2, 0)
SQLX select pg_sleep(30)
ID P1
TXT travail en attente garde
THEO 2
SQLI select count(*) from t
ASSERT=
# A row that a second session holds: the update waits for it, up to the limit.
SYSTEM bash "$CAS/../../../postgres/verrou_pg.sh" prendre
SQLX update t set x = 1 where id = 1
SYSTEM bash "$CAS/../../../postgres/verrou_pg.sh" rendre
ID P2
TXT requete texte arretee
THEO ?
SQLS select pg_sleep(30)::text
ASSERT=
ID P3
TXT la session continue
THEO 2
SQLI select count(*) from t where x = 0
ASSERT=
SQLX commit
