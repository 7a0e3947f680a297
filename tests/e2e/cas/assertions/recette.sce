THEME Avant toute requete
ID A01
TXT ASSERT avant tout SQLI ou SQLS, meme apres un SQLSET
SQLSET v=select 'x'
THEO x
ASSERT=
THEME Entiers : attendu 5, obtenu 7
ID E01
TXT cinq contre sept
THEO 5
SQLI select 7
ASSERT=
ASSERT<
ASSERT>
ASSERT!
ASSERT
ASSERT =
ASSERT?
ASSERT<= le reste de la ligne est ignore
ID E02
TXT attendu sans chiffres en tete
THEO abc
SQLI select 0
ASSERT=
ID E03
TXT attendu avec texte apres le nombre
THEO   -12 unites
SQLI select -12
ASSERT=
ID E04
TXT echec d'un SQLI
THEO -907
SQLI select * from table_absente
ASSERT=
THEME Textes
ID X01
TXT casse differente
THEO Abc
SQLS select 'abc'
ASSERT=
ASSERT<
ID X02
TXT blanc final
THEO abc
SQLS select 'abc '
ASSERT=
ASSERT<
ID X03
TXT echec d'un SQLS
THEO ?
SQLS select from
ASSERT=
ID IDENTIFIANT_LONG
TXT un libelle de plus de soixante caracteres pour voir qu'il n'est jamais coupe dans NON EFFECTUE
ASSERT#
ID X04
TXT sans nouvelle requete : resultat du test precedent
ASSERT=
ID X05
THEO un texte attendu si long que la ligne du verdict depasse les cent caracteres, et pousse le verdict a droite
SQLS select 'un texte attendu si long que la ligne du verdict depasse les cent caracteres, et pousse le verdict a droite'
ASSERT=
