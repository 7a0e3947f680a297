ECHO avant toute ligne du journal
ID P1
TXT verdict sans journal
THEO 1
SQLI select 1
ASSERT=
