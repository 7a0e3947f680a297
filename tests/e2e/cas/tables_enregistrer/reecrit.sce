ID E01
TXT cellule changee
SQLT select id, nom from clients where ville = 'Lyon' order by id
LIGNE 3 | Durand
LIGNE 7 | Martin
LIGNE 9 | Petit
# garde
ASSERT=
ID E02
TXT sans ordre
SQLT select nom from clients where id > 5 order by id desc
LIGNE Leroy
LIGNE Petit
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
LIGNE été |  | " a " | "x|y" | "dit ""oui""" |
ASSERT=
ID E07
TXT vide attendu
SQLT select 1 where 0
ASSERT=
THEO a
SQLS select 'a'
ASSERT=
