# Every command once, in the order a real scenario uses them
TITLE Recette complete
THEME Clients
ID CLI001
TXT Nombre de clients
THEO 3
SQLI select count(*) from clients
ASSERT=
ID CLI002
TXT Ville de Martin
THEO Paris
SQLS select ville from clients where nom = 'Martin'
ASSERT=
SQLSET nom=select nom from clients where id = 3
SET requete=select ville from clients where nom = '{'nom}'
ID CLI003
TXT Ville du client 3
THEO Nantes
SQLS {requete}
ASSERT=
SQLX update clients set ville = 'Brest' where id = 3
SQLS select ville from clients where id = 3
ASSERT!
PAUSE Appuyez sur {mot}
SYSTEM {bonjour}
ECHO nom={nom}, requete={requete}
ECHO
THEME
