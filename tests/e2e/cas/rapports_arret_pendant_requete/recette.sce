SYSTEM (sleep 1; kill -TERM $PPID) > /dev/null 2>&1 &
ID T1
TXT un OK
THEO 1
SQLI select 1
ASSERT=
ID T2
TXT un KO
THEO 3
SQLI select 2
ASSERT=
ID T3
TXT arrete pendant une longue requete
THEO 0
SQLI with recursive c(x) as (select 1 union all select x + 1 from c where x < 300000000) select count(*) from c
ASSERT=
ID T4
TXT jamais atteint
