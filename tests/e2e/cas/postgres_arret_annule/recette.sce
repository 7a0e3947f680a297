# Ctrl+C while the server runs a statement: an update waits for a row that a second session
# holds, and the run is stopped meanwhile. The statement is cancelled on the server before the
# run ends by the signal, so the server does not go on waiting for the row on its own. The
# signal is sent once the server shows the statement waiting for the row.
TITLE Arret pendant une instruction
SYSTEM bash "$CAS/../../../postgres/verrou_pg.sh" prendre
ECHO verrou pris
SYSTEM bash "$CAS/../../../postgres/interrompre_pg.sh" $PPID > /dev/null 2>&1 &
SQLX update t set x = 1 where id = 1
ECHO jamais lu
