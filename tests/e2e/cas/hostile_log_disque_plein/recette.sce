TITLE Journal sur un disque plein
THEME ecritures refusees
ID P1
TXT verdict sans journal
THEO 1
SQLI select 1
ASSERT=
SQLI select x from absente
