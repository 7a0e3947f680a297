ID T001
TXT jamais execute
THEO 1
SQLI select 1
ASSERT=
