THEME Le type du resultat ne change qu'avec SQLI et SQLS
ID R01
TXT SQLSET apres SQLI garde le type entier
THEO 42
SQLI select 42
SQLSET v=select 'texte'
ASSERT=
ID R02
TXT SQLSET apres SQLS remplace le texte compare
THEO nouveau
SQLS select 'ancien'
SQLSET v=select 'nouveau'
ASSERT=
ID R03
TXT SQLSET en echec : ? et variable vide
THEO ?
SQLSET w=select * from absente
ASSERT=
ECHO w=[{w}]
ID R04
TXT SQLX ne change pas le resultat
THEO ?
SQLX create table t (x integer)
ASSERT=
ID R05
TXT THEO prend la valeur de la variable a sa lecture
SET n=10
THEO {n}
SET n=20
SQLI select {n}
ASSERT<
ID R06
TXT conversions en entier
THEO 0
SQLI select null
ASSERT=
SQLI select 'abc'
ASSERT=
SQLI select '17'
THEO 17
ASSERT=
SQLI select 3.9
THEO 3
ASSERT=
SQLI select -3.9
THEO -3
ASSERT=
SQLI select 4294967296
THEO -907
ASSERT=
ID R07
TXT conversions en texte
SQLS select 12.0
THEO 12
ASSERT=
SQLS select 0.5
THEO 0.5
ASSERT=
SQLS select -3.25
THEO -3.25
ASSERT=
SQLS select null
THEO
ASSERT=
SQLS select 'premier', 'second'
THEO premier
ASSERT=
SQLS select dummy from dual
THEO X
ASSERT=
ID R08
TXT requete sans ligne, puis instruction qui n'est pas une requete
SQLI select 1 where 0
THEO -907
ASSERT=
SQLI insert into t values (1)
ASSERT=
SQLI select count(*) from t
THEO 1
ASSERT=
