ID E01
TXT cellule changee
SQLT select id, nom from clients where ville = 'Lyon' order by id
LIGNE 3 | Durand
# garde
LIGNE 7 | Dupont
LIGNE 9 | Petit
LIGNE 10 | Ajout
ASSERT=
ID E02
TXT sans ordre
SQLT select nom from clients where id > 5 order by id desc
LIGNE Martin
ASSERT~
ID E03
TXT aucune LIGNE
SQLT select 1
ASSERT=
ID E04
TXT accolade
SQLT select char(123) || 'v}'
LIGNE x
ASSERT=
ID E05
TXT aussi ASSERT!
SQLT select 1
LIGNE 2
ASSERT=
ASSERT!
ID E06
TXT formes
SQLT select 'été', null, ' a ', 'x|y', 'dit "oui"', ''
LIGNE ete
ASSERT=
ID E07
TXT vide attendu
SQLT select 1 where 0
LIGNE 1
LIGNE 2
ASSERT=
THEO b
SQLS select 'a'
ASSERT=
