TITLE Tables
THEME Egales
ID T01
TXT Clients de Lyon
SQLT select id, nom, ville from clients \
  where ville = 'Lyon' order by id
LIGNE 3 | Durand | Lyon
LIGNE 7 | Martin | Lyon
LIGNE 9|Petit|Lyon
ASSERT=
ASSERT!
ASSERT<
ID T02
TXT cellule changee
SQLT select id, nom, ville from clients where ville = 'Lyon' order by id
LIGNE 3 | Durand | Lyon
LIGNE 7 | Martin | Lyons
LIGNE 9 | Petit | Lyon
ASSERT=
ASSERT!
ID T03
TXT ligne en trop
SQLT select id, nom from clients order by id
LIGNE 3 | Durand
LIGNE 7 | Martin
LIGNE 9 | Petit
ASSERT=
ID T04
TXT ligne manquante
SQLT select id, nom from clients where id < 5 order by id
LIGNE 3 | Durand
LIGNE 7 | Martin
ASSERT=
ID T05
TXT colonnes
SQLT select id, nom from clients where id = 3
LIGNE 3 | Durand | Lyon
ASSERT=
ID T06
TXT sans ordre
SQLT select nom from clients where ville = 'Lyon' order by nom desc
LIGNE Durand
LIGNE Martin
LIGNE Petit
ASSERT~
ASSERT=
ID T07
TXT types
SQLT select id, solde, ne, '' || ville, null from clients order by id
LIGNE 3 | 12.5 | 1970-01-02 | Lyon |
LIGNE 7 | 0.3 | | Lyon |
LIGNE 9 | -4 | "" | Lyon |
LIGNE 11 | 100 | 2001-12-31 | Paris |
ASSERT=
ID T08
TXT tolerance
TOLERANCE 0.05
SQLT select id, solde from clients where id = 3
LIGNE 3 | 12.54
ASSERT=
SQLS select 0.3
THEO 0.31
ASSERT=
ASSERT!
THEO 0.4
ASSERT=
ID T09
TXT vide
SQLT select id from clients where id = 0
ASSERT=
TOLERANCE -1
LIGNE "a
ID T10
TXT erreur
SQLT select * from nulle_part
LIGNE 1
ASSERT=
ASSERT!
ASSERT~
ID T11
TXT references et valeurs seules
SQLI select 7
THEO 8
ASSERT=
TOLERANCE 1
ASSERT=
ASSERT~
THEO 7 unites
ASSERT=
SET v=a | "b"
SQLT select 'a | "b"', 2
LIGNE {v} | 2
ASSERT=
ID T12
TXT la table ne passe pas au test suivant
ASSERT=
