TITLE Recette du jour
THEME Premier thème
ID T1
TXT un KO & <b>
THEO 1
SQLI select 2
ASSERT=
