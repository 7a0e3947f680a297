# A DEALLOCATE ALL, run by the scenario or by its code, loses neither the work before it nor its own
TITLE Instructions preparees
ID P01
TXT un DEALLOCATE ALL fait par un bloc DO
SQLX insert into t values (1)
SQLI select count(*) from t
SQLX do $$ begin insert into t values (2); execute 'deallocate all'; end $$
SQLX insert into t values (3)
THEO 3
SQLI select count(*) from t
ASSERT=
SQLX commit
ID P02
TXT un DEALLOCATE ALL du scenario ne lui fait rien perdre
SQLX insert into t values (21)
SQLI select count(*) from t where x = 21
SQLX deallocate all
SQLX insert into t values (22)
SQLX insert into t values (22)
THEO 2
SQLI select count(*) from t where x in (21, 22)
ASSERT=
SQLX commit
