TITLE Deux passages
ID T1
TXT un
THEO 1
SQLI select 1
ASSERT=
