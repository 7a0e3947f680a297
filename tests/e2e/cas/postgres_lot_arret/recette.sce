# Ctrl+C while a statement sent ahead waits on the server: the update waits for a row that a
# second session holds, and the run is stopped meanwhile. The verdict of the statement before it
# is written; the update is cancelled on the server, none of the statements sent behind it runs
# (the sequence stays at 1), and the run ends by the signal.
TITLE Arret pendant un lot
SYSTEM bash "$CAS/../../../postgres/verrou_pg.sh" prendre
SYSTEM bash "$CAS/../../../postgres/interrompre_pg.sh" $PPID > /dev/null 2>&1 &
ID A01
THEO 1
SQLI select nextval('s')
ASSERT=
SQLX update t set x = 1 where id = 1
ID A02
THEO 2
SQLI select nextval('s')
ASSERT=
