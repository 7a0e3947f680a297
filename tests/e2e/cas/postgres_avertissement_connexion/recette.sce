ID T1
TXT un avertissement a la connexion ne va pas sur la sortie d erreur
THEO 1
SQLI select 1
ASSERT=
