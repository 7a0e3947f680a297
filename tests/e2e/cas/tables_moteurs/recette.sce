# The same tables on every engine: integers, decimals, accents, dates, NULL and empty text
TITLE Tables
THEME Rendu
ID M01
TXT egales, dans l'ordre
SQLT select id, nom, solde, ne, note from clients order by id
LIGNE 3 | Durand | 12.5 | 1970-01-02 |
LIGNE 7 | Hélène | 0.3 | | ""
LIGNE 9 | Petit | -4 | 2001-12-31 | x
ASSERT=
ID M02
TXT cellule changee
SQLT select id, nom from clients order by id
LIGNE 3 | Durand
LIGNE 7 | Helene
LIGNE 9 | Petit
ASSERT=
ID M03
TXT ligne en trop
SQLT select id from clients order by id
LIGNE 3
LIGNE 7
ASSERT=
ID M04
TXT ligne manquante
SQLT select id from clients where id < 5 order by id
LIGNE 3
LIGNE 7
ASSERT=
ID M05
TXT colonnes
SQLT select id, nom from clients where id = 9
LIGNE 9
ASSERT=
ID M06
TXT sans ordre
SQLT select nom from clients order by nom desc
LIGNE Durand
LIGNE Hélène
LIGNE Petit
ASSERT~
ID M07
TXT tolerance
TOLERANCE 0.1
SQLT select id, solde from clients where id = 3
LIGNE 3 | 12.45
ASSERT=
THEO 0.35
SQLS select solde from clients where id = 7
ASSERT=
