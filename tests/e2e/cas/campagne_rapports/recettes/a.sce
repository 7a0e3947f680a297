ID A1
TXT un OK
THEO 1
SQLI select 1
ASSERT=
ID A2
TXT un KO
THEO 3
SQLI select 2
ASSERT=
SQLX insert into trace values ('a')
SQLX commit
