ID B1
TXT un OK
THEO deux
SQLS select 'deux'
ASSERT=
SQLX insert into trace values ('b')
SQLX commit
