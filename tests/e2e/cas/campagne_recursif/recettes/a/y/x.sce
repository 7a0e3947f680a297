ID X1
TXT deux niveaux plus bas
THEO 1
SQLI select 1
ASSERT=
