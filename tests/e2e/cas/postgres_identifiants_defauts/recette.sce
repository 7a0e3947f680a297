TITLE Identifiants par defaut de libpq
ID C01
TXT utilisateur pris de l'environnement
THEO varnok
SQLS select current_user
ASSERT=
