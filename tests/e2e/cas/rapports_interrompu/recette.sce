ID T1
TXT un OK
THEO 1
SQLI select 1
ASSERT=
ID T2
TXT le run est tue ici
SYSTEM kill -KILL $PPID
ID T3
TXT jamais atteint
