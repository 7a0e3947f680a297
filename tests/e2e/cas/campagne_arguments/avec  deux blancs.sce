ID E1
TXT trouve malgre les blancs
THEO 1
SQLI select 1
ASSERT=
