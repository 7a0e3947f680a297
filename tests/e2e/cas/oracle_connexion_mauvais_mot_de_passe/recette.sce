ID T1
TXT jamais execute
THEO 42
SQLI select x from t
ASSERT=
