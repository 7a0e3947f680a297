# Statements sent ahead of their turn wait where their text depends on an answer: a variable
# that a pending SQLSET sets, directly or through a SET, is expanded once that SQLSET has
# answered; the statements that do not depend on it go ahead, in the scenario's order.
TITLE Lots et variables
ID V01
TXT une variable de SQLSET lue par la requete suivante
SQLSET v=select 'a' || nextval('s')
THEO 2
SQLI select nextval('s')
ASSERT=
THEO a1
SQLS select '{v}'
ASSERT=
ID V02
TXT un SET qui reprend la variable attend lui aussi
SET w=x{v}y
THEO xa1y
SQLS select '{w}'
ASSERT=
THEO 3
SQLI select nextval('s')
ASSERT=
ID V03
TXT un SET connu d'avance
SET n=41
THEO 42
SQLI select {n} + 1
ASSERT=
SET n={n}0
THEO 411
SQLI select {n} + 1
ASSERT=
ID V04
TXT la forme entre quotes, apres un SQLSET en echec qui vide la variable
SQLSET v=select 'l''ami' from absente
THEO vide
SQLS select coalesce(nullif('{'v}', ''), 'vide')
ASSERT=
SQLSET v=select 'l''ami'
THEO l'ami
SQLS select '{'v}'
ASSERT=
THEO 4
SQLI select nextval('s')
ASSERT=
ID V05
TXT un SET apres un SQLSET rend la variable connue d'avance
SQLSET v=select 'x'
SET v=connu
THEO connu
SQLS select '{v}'
ASSERT=
