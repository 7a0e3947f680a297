ID T1
TXT ne doit pas tourner
THEO 1
SQLI select 1
ASSERT=
