# A statement that ends between its time limit and the arrival of the cancel request: the
# session goes through a relay that holds each piece of data 400 ms each way, so the insert of
# A01 (2.6 s of sleep) ends on the server 2.85 s after it was sent, its answer reaches varnok at
# 3.25 s, after its limit of 3 s, and the cancel sent at 3 s reaches the server at 3.4 s, while
# the insert of A02, sent ahead, sleeps there. That cancel was A01's: A02 did nothing (its sleep
# comes before its call to the sequence) and is sent again, so every test passes, as when each
# statement is sent alone.
TITLE Annulation arrivee apres la fin de la requete
SQLX insert into t select 0 from pg_sleep(2.6)
ID A01
TXT l'insertion, finie juste apres sa limite
THEO 1
SQLI select count(*) from t
ASSERT=
SQLX insert into t select nextval('s') /* postgres_lot_annulation_suivante */ from pg_sleep(1)
ID A02
TXT l'insertion envoyee derriere, annulee a sa place puis envoyee de nouveau
THEO 0,1
SQLS select string_agg(n::text, ',' order by n) from t
ASSERT=
THEO 2
SQLI select nextval('s')
ASSERT=
SQLX commit
