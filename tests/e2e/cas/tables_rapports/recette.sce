ID R01
TXT cellule changee
SQLT select 1, 'a' union all select 2, 'b'
LIGNE 1 | a
LIGNE 2 | c
ASSERT=
ID R02
TXT egales
SQLT select 1
LIGNE 1
ASSERT=
