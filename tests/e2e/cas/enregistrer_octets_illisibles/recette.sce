# Results that a THEO line would not give back as they are stay out of the scenario, each
# named with its test; the one that can be written is.
ID C1
TXT ctrl z
THEO x
SQLS select 'avant' || char(26) || 'apres'
ASSERT=
ID C2
TXT retour chariot
THEO x
SQLS select 'fin' || char(13)
ASSERT=
ID C3
TXT octet nul
THEO x
SQLS select 'a' || char(0) || 'b'
ASSERT=
ID C4
TXT ecrit
THEO x
SQLS select 'y'
ASSERT=
