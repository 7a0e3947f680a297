ID D1
TXT barre de suite sur la derniere ligne
THEO 2
SQLI select 2
ASSERT=
SQLI select 1 + \
colonne_absente \