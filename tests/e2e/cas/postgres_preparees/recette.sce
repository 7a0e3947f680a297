# A DEALLOCATE ALL run by the scenario's code loses nothing: neither the work before it nor its own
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
