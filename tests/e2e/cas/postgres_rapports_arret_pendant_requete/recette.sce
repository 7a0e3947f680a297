SYSTEM (sleep 1; kill -INT $PPID) > /dev/null 2>&1 &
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
THEO 1
SQLI select 1 from pg_sleep(30)
ASSERT=
ID T4
TXT jamais atteint
