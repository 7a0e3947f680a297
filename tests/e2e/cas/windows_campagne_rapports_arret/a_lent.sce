ID L1
TXT un OK
THEO 1
SQLI select 1
ASSERT=
SYSTEM type nul > pret.txt
ID L2
TXT arrete pendant une longue requete
THEO 0
SQLI with recursive c(x) as (select 1 union all select x + 1 from c where x < 300000000) select count(*) from c
ASSERT=
