ID M1
TXT longue requete
THEO 0
SQLI with recursive c(x) as (select 1 union all select x + 1 from c where x < 300000000) select count(*) from c
ASSERT=
