TITLE Recette du jour
THEME Premier
ID T1
TXT un OK
THEO 1
SQLI select 1
ASSERT=
ID T2
TXT un KO
THEO 1
SQLI select 2
ASSERT=
