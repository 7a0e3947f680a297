ID T1
TXT un OK
THEO 1
SQLI select 1
ASSERT=
ID T2
TXT le run est arrete ici
SYSTEM kill -TERM $PPID
ID T3
TXT jamais atteint
