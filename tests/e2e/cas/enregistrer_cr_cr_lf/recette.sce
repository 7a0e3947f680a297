# A CR alone then a CR LF: two line ends, for the run and for the rewrite, on every system
ID R1
TXT fins de ligne
THEO 7
THEO 1
SQLI select 2
ASSERT=
SQLX update nulle_part set x = 1
