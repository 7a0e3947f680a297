SYSTEM sh verrouiller.sh
ID B1
TXT lecture pendant le verrou
THEO -907
SQLI select count(*) from t
ASSERT=
SQLX insert into t values (1)
ECHO la suite est lue
SYSTEM sh liberer.sh
ID B2
TXT ecriture apres le verrou
SQLX insert into t values (2)
SQLX commit
SQLI select count(*) from t
THEO 1
ASSERT=
