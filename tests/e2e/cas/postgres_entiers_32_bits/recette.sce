# An integer result beyond the signed 32 bits fails its query, so that a THEO 0 cannot pass on
# it; the bounds themselves, NULL and a text that is no number give their value
TITLE Entiers sur 32 bits
ID E01
TXT les bornes des 32 bits
THEO 2147483647
SQLI select 2147483647 from dual
ASSERT=
THEO -2147483648
SQLI select -2147483648 from dual
ASSERT=
ID E02
TXT au-dela des bornes : echec, jamais 0
THEO 0
SQLI select 3000000000 from dual
ASSERT=
SQLI select -2147483649 from dual
ASSERT=
SQLI select '3000000000' from dual
ASSERT=
ID E03
TXT NULL et texte qui n'est pas un nombre : 0
THEO 0
SQLI select null from dual
ASSERT=
SQLI select 'abc' from dual
ASSERT=
