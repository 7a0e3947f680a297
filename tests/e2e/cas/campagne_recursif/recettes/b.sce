ID B1
TXT apres le sous-dossier a
THEO 1
SQLI select 1
ASSERT=
