ID T1
TXT jamais joue
THEO 1
SQLI select 1
ASSERT=
