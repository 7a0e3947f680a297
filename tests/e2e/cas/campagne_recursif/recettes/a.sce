ID A1
TXT au sommet
THEO 1
SQLI select 1
ASSERT=
