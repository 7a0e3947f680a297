ID T1
TXT jamais execute
THEO 0
SQLI select count(*) from t
ASSERT=
