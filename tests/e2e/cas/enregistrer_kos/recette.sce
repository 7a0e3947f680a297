# Record mode: each kind of KO, and the lines that stay as they are
TITLE Enregistrement
ID E00
TXT aucun THEO avant
SQLI select 1
ASSERT=
ID E01
TXT entier faux
THEO 5
SQLI select count(*) from t
ASSERT=
ID E02
TXT texte faux entre des commentaires
# avant
THEO mauvais
# apres
SQLS select y \
from t where x = 2
ASSERT=
ID E03
TXT THEO vide
THEO
SQLI select 42
ASSERT=
ID E04
TXT un KO de < reste
THEO 9
SQLI select 3
ASSERT<
ID E05
TXT une reference reste
SET attendu=7
THEO {attendu}
SQLI select 8
ASSERT=
ID E06
TXT une requete en echec reste
THEO 1
SQLI select from nulle_part
ASSERT=
ID E07
TXT un THEO pour deux resultats reste
THEO 1
SQLI select 2
ASSERT=
ID E08
SQLI select 3
ASSERT=
ID E09
TXT un THEO pour le meme resultat deux fois
THEO:0
SQLI select 4
ASSERT=
ID E10
SQLS select '4'
ASSERT=
ID E11
TXT deja juste
THEO 3
SQLI select count(*) from t
ASSERT=
ASSERT!
ID E12
TXT blanc final et accents
THEO a
SQLS select 'été '
ASSERT=
ID E13
TXT deux lignes restent
THEO a
SQLS select 'a' || char(10) || 'b'
ASSERT=
ID E14
TXT une accolade reste
THEO a
SQLS select char(123) || 'x}'
ASSERT=
