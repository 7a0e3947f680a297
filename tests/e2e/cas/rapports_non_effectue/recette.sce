ID N01
TXT assertion avant toute requete
THEO 1
ASSERT=
ID N02
TXT un OK puis un operateur inconnu
THEO 1
SQLI select 1
ASSERT=
ASSERT?
ID N03
TXT aucune assertion
THEO 1
SQLI select 1
ID N04
TXT un NON EFFECTUE puis un KO
THEO 2
ASSERT?
ASSERT=
