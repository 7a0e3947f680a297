ID Y01
TXT C1 , DEL , é€
THEO a	é€"\b
SQLS select char(122, 129, 141, 143, 144, 157, 127, 1, 27) || 'é€'
ASSERT=
ECHO écho
ID Y02
TXT un KO 
THEO 
SQLS select 'x'
ASSERT=
