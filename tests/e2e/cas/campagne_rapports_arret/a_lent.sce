SYSTEM (sleep 1; kill -INT $(cut -d" " -f4 /proc/$PPID/stat)) > /dev/null 2>&1 &
ID L1
TXT un OK
THEO 1
SQLI select 1
ASSERT=
ID L2
TXT arrete pendant une longue requete
THEO 0
SQLI with recursive c(x) as (select 1 union all select x + 1 from c where x < 300000000) select count(*) from c
ASSERT=
