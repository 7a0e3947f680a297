THEME Fin de ligne CR LF
ID T1
TXT suite sur deux lignes
THEO 3
SQLI select 1 + \
2
ASSERT=
ID T2
TXT texte
THEO abc
SQLS select 'abc'
ASSERT=
SET v=x
ECHO [{v}]
