TITLE Premier titre
ID IIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIII
TXT libelle de cent cinquante caracteres libelle de cent cinquante caracteres libelle de cent cinquante caracteres libelle de cent cinquante caracteres 
ASSERT=
SET sans egal
SQLSET sans egal non plus
SET=a=b
SQLSET=c=select 'd'
ECHO a=[{a}] c=[{c}] a=b=[{a=b}]
SET x =avant
SET x= apres
ECHO [{x}] [{x }]
SET =nom vide
ECHO [{}]
TITLE Second titre
SQLI \
@LONGUE@
THEO -907
ASSERT=
ID T2
THEO 1
SQLI select 1
ASSERT=
