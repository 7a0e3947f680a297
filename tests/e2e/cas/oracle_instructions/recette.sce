TITLE Instructions sur une base Oracle
THEME PL/SQL
ID P01
TXT unite PL/SQL qui ne compile pas : avertissement, unite creee invalide
SQLX create or replace procedure p_sans_corps as begin nul; end;
THEO 1
SQLI select count(*) from user_objects where object_name = 'P_SANS_CORPS' and status = 'INVALID'
ASSERT=
THEME Transactions
ID X01
TXT COMMIT : insertion gardee
SQLX insert into t values (2, 'valide')
SQLX commit
THEO 2
SQLI select count(*) from t
ASSERT=
ID X02
TXT UPDATE donne a SQLI : execute, signale, -907
THEO -907
SQLI update t set etat = 'modifie'
ASSERT=
THEO 2
SQLI select count(*) from t where etat = 'modifie'
ASSERT=
ID X03
TXT insertion non validee, vue dans la session
SQLX insert into t values (3, 'en attente')
THEO 3
SQLI select count(*) from t
ASSERT=
THEME Erreurs du serveur
ID E01
TXT cle en double
SQLX insert into t values (1, 'double')
THEO 3
SQLI select count(*) from t
ASSERT=
ID E02
TXT point-virgule final envoye tel quel
SQLX delete from t;
ID E03
TXT syntaxe
SQLX selct * from t
SQLX select * from t where
ID E04
TXT requete en SQLX : executee sans lecture
SQLX select x from t
