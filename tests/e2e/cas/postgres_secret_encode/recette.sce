TITLE Mot de passe encode dans l URI
ID E01
TXT utilisateur de l URI
THEO varnok_encode
SQLS select current_user
ASSERT=
