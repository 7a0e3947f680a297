# Demo scenario: in the folder that holds it and demo.db, run varnok demo.sce
TITLE Recette des clients et des commandes
THEME Clients
ID CLI001
TXT Nombre de clients
THEO 3
SQLI select count(*) from clients
ASSERT=
ID CLI002
TXT Ville du client Martin
THEO Paris
SQLS select ville from clients where nom = 'Martin'
ASSERT=
# A variable taken from the database, then quoted into a later literal with {'name}
SQLSET nom=select nom from clients where id = 3
ID CLI003
TXT Ville du client au nom avec apostrophe
THEO Nantes
SQLS select ville from clients where nom = '{'nom}'
ASSERT=
THEME Commandes
ID CMD001
TXT Montant total des commandes (attendu faux expres)
THEO 250
SQLI select sum(montant) \
  from commandes
ASSERT=
ID CMD002
TXT Au moins une commande en fevrier
THEO 0
SQLI select count(*) from commandes where jour like '2026-02-%'
ASSERT<
# A statement that fails: its error lines, then the run goes on
SQLX insert into commandes values (10, 1, 5, '2026-03-01')
ID CMD003
TXT Insertion non validee, annulee en fin de traitement
THEO 4
SQLX insert into commandes values (13, 3, 15, '2026-03-02')
SQLI select count(*) from commandes
ASSERT=
ECHO Fin de la demonstration : {nom}
