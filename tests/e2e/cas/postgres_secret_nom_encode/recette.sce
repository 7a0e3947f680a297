TITLE Nom de parametre encode dans l URI
ID N01
TXT connecte avec le mot de passe de l URI
THEO varnok
SQLS select current_user
ASSERT=
