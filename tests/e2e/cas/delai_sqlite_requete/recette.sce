# Each statement runs under a limit of one second: a query that never ends is stopped there,
# the statements that follow run, and the work pending before it is kept.
SQLX insert into t values (1)
ID D1
TXT requete sans fin arretee
THEO -907
SQLI with recursive r(n) as (select 1 union all select n+1 from r) select count(*) from r
ASSERT=
ID D2
TXT texte sans fin arrete
THEO ?
SQLS with recursive r(n) as (select 1 union all select n+1 from r) select max(n) from r
ASSERT=
ID D3
TXT travail en attente garde
THEO 1
SQLI select count(*) from t
ASSERT=
# A statement that writes, stopped so, takes the pending work with it: SQLite says so.
SQLX insert into t with recursive r(n) as (select 1 union all select n+1 from r) select n from r
ID D4
TXT ecriture arretee, travail annule
THEO 0
SQLI select count(*) from t
ASSERT=
SQLX insert into t values (2)
SQLX commit
