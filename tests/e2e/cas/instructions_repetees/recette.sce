THEME avant tout changement
ID R01
TXT avant tout changement, passage 1
THEO 1
SQLI select x from t
ASSERT=
THEO a
SQLS select * from t
ASSERT=
ID R02
TXT avant tout changement, passage 2
THEO 1
SQLI select x from t
ASSERT=
THEO a
SQLS select * from t
ASSERT=
ID R03
TXT avant tout changement, passage 3
THEO 1
SQLI select x from t
ASSERT=
THEO a
SQLS select * from t
ASSERT=
THEME table supprimee
SQLX drop table t
ID R04
TXT table supprimee, passage 1
THEO 1
SQLI select x from t
ASSERT=
THEO a
SQLS select * from t
ASSERT=
ID R05
TXT table supprimee, passage 2
THEO 1
SQLI select x from t
ASSERT=
THEO a
SQLS select * from t
ASSERT=
ID R06
TXT table supprimee, passage 3
THEO 1
SQLI select x from t
ASSERT=
THEO a
SQLS select * from t
ASSERT=
THEME table recreee avec une autre colonne en tete
SQLX create table t (y text, x integer)
ID R07
TXT table recreee avec une autre colonne en tete, passage 1
THEO 1
SQLI select x from t
ASSERT=
THEO a
SQLS select * from t
ASSERT=
ID R08
TXT table recreee avec une autre colonne en tete, passage 2
THEO 1
SQLI select x from t
ASSERT=
THEO a
SQLS select * from t
ASSERT=
ID R09
TXT table recreee avec une autre colonne en tete, passage 3
THEO 1
SQLI select x from t
ASSERT=
THEO a
SQLS select * from t
ASSERT=
THEME une ligne
SQLX insert into t values ('a', 2)
ID R10
TXT une ligne, passage 1
THEO 1
SQLI select x from t
ASSERT=
THEO a
SQLS select * from t
ASSERT=
ID R11
TXT une ligne, passage 2
THEO 1
SQLI select x from t
ASSERT=
THEO a
SQLS select * from t
ASSERT=
ID R12
TXT une ligne, passage 3
THEO 1
SQLI select x from t
ASSERT=
THEO a
SQLS select * from t
ASSERT=
THEME erreur au premier pas
ID R13
TXT erreur au premier pas, passage 1
THEO 1
SQLI select x from t
ASSERT=
THEO a
SQLS select * from t
ASSERT=
SQLI select abs(-9223372036854775807 - 1)
ASSERT=
SQLX insert into t values ('b', 3)
ID R14
TXT erreur au premier pas, passage 2
THEO 1
SQLI select x from t
ASSERT=
THEO a
SQLS select * from t
ASSERT=
SQLI select abs(-9223372036854775807 - 1)
ASSERT=
SQLX insert into t values ('b', 3)
ID R15
TXT erreur au premier pas, passage 3
THEO 1
SQLI select x from t
ASSERT=
THEO a
SQLS select * from t
ASSERT=
SQLI select abs(-9223372036854775807 - 1)
ASSERT=
SQLX insert into t values ('b', 3)
THEME dual apres un retour en arriere
SQLX savepoint a
THEO X
SQLS select dummy from dual
ASSERT=
SQLX rollback to a
SQLX savepoint a
THEO X
SQLS select dummy from dual
ASSERT=
SQLX rollback to a
SQLX savepoint a
THEO X
SQLS select dummy from dual
ASSERT=
SQLX rollback to a
SQLX rollback
THEO X
SQLS select dummy from dual
ASSERT=
THEO 2
SQLI select count(*) from t
ASSERT=
