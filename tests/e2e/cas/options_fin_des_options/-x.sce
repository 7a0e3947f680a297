ID T1
TXT un nom qui commence par un tiret
THEO 1
SQLI select 1
ASSERT=
