# The time limit applies to each statement sent ahead, from its turn: the one that sleeps is
# cancelled at the limit, before it calls the sequence; those sent behind it are sent again, and
# run once each.
TITLE Lots et limite de temps
ID D01
THEO 1
SQLI select nextval('s')
ASSERT=
ID D02
TXT arretee par la limite
THEO ?
SQLS select nextval('s')::text from pg_sleep(5)
ASSERT=
ID D03
TXT la suite, envoyee de nouveau
THEO 2
SQLI select nextval('s')
ASSERT=
THEO 3
SQLI select nextval('s')
ASSERT=
