TITLE Textes longs
THEME CLOB et LONG lus en entier
ID C01
TXT CLOB de 5000 caracteres
SQLSET clob=select c from docs where id = 1
THEO 5000
SQLI select length('{clob}') from dual
ASSERT=
THEO 0
SQLI select length(replace('{clob}', 'a', '')) from dual
ASSERT=
ID C02
TXT LONG de 6000 caracteres
SQLSET long=select l from docs where id = 1
THEO 6000
SQLI select length('{long}') from dual
ASSERT=
THEME Plus long qu'une valeur de scenario : la requete echoue, rien n'est coupe
ID C03
TXT CLOB de 2 Mio
THEO ?
SQLS select c from docs where id = 2
ASSERT=
ID C04
TXT LONG de 2 Mio
THEO -907
SQLI select l from docs where id = 2
ASSERT=
