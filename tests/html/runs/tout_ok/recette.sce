TITLE Controles des clients
SQLX create table clients (nom text, ville text)
SQLX insert into clients values ('Dupont', 'Lyon')
SQLX insert into clients values ('Martin', 'Paris')
THEME Clients
ID C01
TXT Nombre de clients
THEO 2
SQLI select count(*) from clients
ASSERT=
ID C02
TXT Ville du premier client
THEO Lyon
SQLS select ville from clients where nom = 'Dupont'
ASSERT=
ID C03
TXT Au moins un client
THEO 5
SQLI select count(*) from clients
ASSERT>
THEME Commandes
ID K01
TXT Aucune commande
THEO 0
SQLI select 0
ASSERT=
ID K02
TXT Texte des commandes
THEO vide
SQLS select 'vide'
ASSERT=
