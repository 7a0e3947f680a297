TITLE Chaine de connexion longue
ID L01
TXT parametre apres le 99e caractere
THEO recette_longue
SQLS select current_setting('application_name')
ASSERT=
ID L02
TXT utilisateur de l URI
THEO varnok
SQLS select current_user
ASSERT=
