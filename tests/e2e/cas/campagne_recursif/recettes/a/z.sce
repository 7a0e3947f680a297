ID Z1
TXT un niveau plus bas
THEO 1
SQLI select 1
ASSERT=
