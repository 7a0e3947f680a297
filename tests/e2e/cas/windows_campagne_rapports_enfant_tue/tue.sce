ID K0
TXT fini avant la fin brutale
THEO 1
SQLI select 1
ASSERT=
ID K1
TXT avant la fin brutale
THEO 1
SQLI select 1
ASSERT=
SYSTEM terminer_parent.exe
ID K2
TXT jamais atteint
