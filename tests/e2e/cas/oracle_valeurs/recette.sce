TITLE Valeurs lues d'une base Oracle
THEME NUMBER
ID N01
TXT entier
THEO 12
SQLI select n from valeurs where id = 1
ASSERT=
SQLS select n from valeurs where id = 1
ASSERT=
ID N02
TXT fraction : partie entiere en entier, texte avec son zero
THEO 0
SQLI select n from valeurs where id = 2
ASSERT=
THEO 0.5
SQLS select n from valeurs where id = 2
ASSERT=
ID N03
TXT negatif
THEO -3
SQLI select n from valeurs where id = 3
ASSERT=
THEO -3.25
SQLS select n from valeurs where id = 3
ASSERT=
ID N04
TXT trop grand pour 32 bits : echec en entier, texte sans exposant
THEO -907
SQLI select n from valeurs where id = 4
ASSERT=
THEO 1000000000000000000000000000000
SQLS select n from valeurs where id = 4
ASSERT=
THEO -907
SQLI select n from valeurs where id = 5
ASSERT=
ID N05
TXT expression et dual
THEO 5
SQLI select count(*) from valeurs
ASSERT=
THEO 42
SQLS select 42 from dual
ASSERT=
THEME VARCHAR2
ID V01
TXT texte 17
THEO 17
SQLI select v from valeurs where id = 1
ASSERT=
SQLS select v from valeurs where id = 1
ASSERT=
THEO -2147483648
SQLI select v from valeurs where id = 5
ASSERT=
ID V02
TXT texte abc : 0 en entier, sans echec
THEO 0
SQLI select v from valeurs where id = 2
ASSERT=
THEO abc
SQLS select v from valeurs where id = 2
ASSERT=
ID V03
TXT texte vide et NULL
THEO 0
SQLI select v from valeurs where id = 3
ASSERT=
SQLI select v from valeurs where id = 4
ASSERT=
THEO
SQLS select v from valeurs where id = 3
ASSERT=
SQLS select v from valeurs where id = 4
ASSERT=
THEME DATE et TIMESTAMP
ID D01
TXT date : annee, mois et jour seulement
THEO 2024-03-05
SQLS select d from valeurs where id = 1
ASSERT=
THEO 1999-12-31
SQLS select d from valeurs where id = 2
ASSERT=
THEO 0
SQLI select d from valeurs where id = 1
ASSERT=
ID D02
TXT timestamp : sans heure ni fraction
THEO 2024-03-05
SQLS select ts from valeurs where id = 1
ASSERT=
THEO 1999-12-31
SQLS select ts from valeurs where id = 2
ASSERT=
THEO 0
SQLI select ts from valeurs where id = 1
ASSERT=
THEO
SQLS select ts from valeurs where id = 3
ASSERT=
THEME Lignes et colonnes
ID L01
TXT plusieurs lignes : la premiere
THEO 12
SQLI select n from valeurs order by id
ASSERT=
ID L02
TXT plusieurs colonnes : la premiere
THEO abc
SQLS select v, n, d from valeurs where id = 2
ASSERT=
ID L03
TXT aucune ligne
THEO -907
SQLI select n from valeurs where id = 99
ASSERT=
THEO ?
SQLS select v from valeurs where id = 99
ASSERT=
ID L04
TXT aucune ligne apres une erreur Oracle : code 0
THEO -907
SQLI select n from absente
ASSERT=
SQLI select n from valeurs where id = 99
ASSERT=
ID L05
TXT erreur levee a la lecture de la premiere ligne
THEO -907
SQLI select to_number(v) from valeurs where id = 2
ASSERT=
THEO 17
SQLI select to_number(v) from valeurs where id = 1
ASSERT=
