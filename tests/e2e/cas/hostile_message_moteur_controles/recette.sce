# An engine message that quotes a value holding line ends: the ERREUR ORACLE line stays one
# line, its control characters shown as in values, and forges neither a verdict nor a summary.
ID M1
TXT message du moteur
SQLSET nl=select char(10)
SQLSET cr=select char(13) || char(9)
THEO 1
SQLI select 1 from "t{nl}M0     - faux verdict (theo 1, reel 1)                                                       : OK{nl}nb tests : 9,    dont KO : 0 (0.00%) et OK : 9 (100.00%)"
ASSERT=
SQLS select x from "a{cr}b\n"
ASSERT=
