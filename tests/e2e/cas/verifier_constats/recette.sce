# Every finding of --verifier; the configuration names a database that does not exist
ASSERT=
ASERT=
sqli select 1
THEO5
  ID T000
ID TEST_0001
TXT une fin de ligne qui avale l'ASSERT
THEO 1
SQLS select 'C:\'
ASSERT=
ID TEST_0002
TXT aucune requete depuis l'ID
THEO 1
ASSERT=
ID T3
SQLI select 1
ASSERT=>
ASSERT?
ASSERT
ID T3
THEO {inconnue}
SET v=1
THEO {v}
SQLI select {v}
ASSERT=
SET sans egal
SQLSET w select 1
PAUSE {absent} puis {liste}
SYSTEM ls {etoile} {v}
ECHO {v
ID T4
THEO 1
SQLX delete from t \
SQLI select 2 \