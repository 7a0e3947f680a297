SQLX create table t (n integer)
SQLX insert into absente values (1)
THEME Cas & <speciaux>
ID R01
TXT tout va bien
THEO 1
SQLI select 1
ASSERT=
ID R02
TXT un KO "guillemets" & <chevrons> été
THEO 5
SQLI select 7
ASSERT=
ID R03
TXT NON EFFECTUE
ASSERT?
ID R04
TXT erreur attendue jugee OK
THEO -907
SQLI select * from absente
ASSERT=
ID R05
TXT instruction en echec non jugee
SQLX insert into absente values (1)
ID R06
TXT aucune assertion (ASERT= mal ecrit)
THEO 1
SQLI select 1
ASERT=
THEME Deuxieme theme
ID R07
TXT KO apres une instruction en echec
THEO x
SQLX insert into absente values (2)
SQLS select 'y'
ASSERT=
ECHO écho & <b>
ID R08
TXT # diese et \ barre
THEO a
SQLS select 'a' || char(1) || char(0) || 'b'
ASSERT=
