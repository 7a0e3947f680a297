# The client's call timeout stops each statement at one second, with its own error; the session
# goes on, and the work pending before is kept.
SQLX insert into t values (1)
SQLX begin dbms_session.sleep(30); end;
ID O1
TXT requete sans fin arretee
THEO -907
SQLI with recursive r(n) as (select 1 union all select n+1 from r) select count(*) from r
ASSERT=
ID O2
TXT travail en attente garde
THEO 1
SQLI select count(*) from t
ASSERT=
# Within the limit, a slow statement runs to its end.
SQLX begin dbms_session.sleep(0.2); end;
SQLX commit
