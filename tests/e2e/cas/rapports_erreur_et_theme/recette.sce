THEME Avant
SQLX insert into absente values (0)
ID E01
TXT erreur non jugee
SQLX insert into absente values (1)
THEME Milieu
ID E02
TXT un OK
THEO 1
SQLI select 1
ASSERT=
THEME Fin
