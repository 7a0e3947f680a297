TITLE Le meme scenario sur les deux moteurs
THEME Valeurs
ID A01
TXT nombre de clients
THEO 4
SQLI select count(*) from clients
ASSERT=
ID A02
TXT nombres en texte
THEO 12
SQLS select solde from clients where id = 1
ASSERT=
THEO 0.5
SQLS select solde from clients where id = 2
ASSERT=
THEO -3.25
SQLS select solde from clients where id = 3
ASSERT=
ID A03
TXT nombres en entier
THEO -3
SQLI select solde from clients where id = 3
ASSERT=
THEO 0
SQLI select solde from clients where id = 2
ASSERT=
ID A04
TXT textes en entier
THEO 17
SQLI select nom from clients where id = 4
ASSERT=
THEO 0
SQLI select ville from clients where id = 4
ASSERT=
ID A05
TXT NULL
THEO 0
SQLI select solde from clients where id = 4
ASSERT=
THEO
SQLS select ville from clients where id = 3
ASSERT=
ID A06
TXT premiere colonne de la premiere ligne
THEO Martin
SQLS select nom, ville from clients order by id
ASSERT=
SQLSET ville=select ville from clients where nom = 'Martin'
THEO Paris
SQLS select '{ville}' from dual
ASSERT=
THEME Echecs
ID E01
TXT aucune ligne
THEO -907
SQLI select solde from clients where id = 99
ASSERT=
THEO ?
SQLS select nom from clients where id = 99
ASSERT=
ID E02
TXT table absente
SQLX insert into absente values (1)
THEO -907
SQLI select count(*) from absente
ASSERT=
ID E03
TXT UPDATE donne a SQLI
THEO -907
SQLI update clients set solde = 100 where id = 1
ASSERT=
THEO 100
SQLS select solde from clients where id = 1
ASSERT=
THEME Transactions
ID T01
TXT validation puis travail annule en fin de traitement
SQLX insert into journal values (1)
SQLX commit
SQLX insert into journal values (2)
THEO 2
SQLI select count(*) from journal
ASSERT=
