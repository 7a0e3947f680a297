TITLE Identifiants de la chaine
ID C01
TXT utilisateur de la chaine de connexion
THEO varnok
SQLS select current_user
ASSERT=
ID C02
TXT parametre de l'URI
THEO recette
SQLS select current_setting('application_name')
ASSERT=
ID C03
TXT textes en Windows-1252
THEO WIN1252
SQLS show client_encoding
ASSERT=
