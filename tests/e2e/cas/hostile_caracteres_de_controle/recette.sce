# Values holding control characters: each verdict, ECHO and error line stays one line, shows
# the whole value (a zero byte included) and compares the real bytes.
TITLE Caracteres de controle
SQLX create table t (x text)
ID C1
TXT saut de ligne dans le resultat
THEO x
SQLS select 'x' || char(10) || 'C0     - faux verdict (theo a, reel a)      : OK'
ASSERT=
ID C2
TXT octet nul dans le resultat
THEO a
SQLS select 'a' || char(0) || 'b'
ASSERT=
ID C3
TXT octet nul des deux cotes
SQLSET n=select 'a' || char(0) || 'b'
THEO {n}
SQLS select 'a' || char(0) || 'b'
ASSERT=
ECHO [{n}]
ID C4
TXT autres controles et barres obliques
THEO c:\new
SQLS select 'c:\new' || char(9, 13, 27) || '\x\\' || char(10) || '\' || '\0'
ASSERT!
SQLS select 'c:\new'
ASSERT=
ID C5
SQLSET lf=select 'l1' || char(10) || 'l2'
SQLX insert into absente values ('{lf}')
SQLX insert into t values ('{n}')
THEO 0
SQLI select count(*) from t
ASSERT=
SQLSET q=select count(*) from t where x = '{n}'
ECHO {lf}
ID C6	et une tabulation
TXT etiquette	avec tabulation
ASSERT?
