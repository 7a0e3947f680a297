ID F1
TXT derniere ligne sans fin de ligne
THEO 3
SQLI select 1 + 2
ASSERT=