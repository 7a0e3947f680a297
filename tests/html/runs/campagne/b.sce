ID B1
TXT un OK
THEO deux
SQLS select 'deux'
ASSERT=
ID B2
TXT une erreur
SQLX insert into absente values (1)
