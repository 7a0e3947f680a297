TITLE Configuration en UTF-8
ID C1
TXT un test
THEO 1
SQLI select 1
ASSERT=
PAUSE {attente}
