TITLE Le mot de passe ne parait nulle part
THEME erreurs
ID P1
TXT requete en echec
THEO 1
SQLI select x from absente
ASSERT=
SQLX insert into absente values (1)
SQLSET v=select * from absente
SQLS select count(*) from t
THEO 1
ASSERT=
TITLE Second titre
