# A deadlock in the middle of statements sent ahead: the update sent behind a query waits for a
# row that a second session holds, while that session waits for a row the run holds. The
# server fails the run's update; what the run did before it stays, and the statements sent behind
# it are sent again, each run once (the sequence s ends at 2, apres.sh reads it). The server's
# message names its processes and transactions: apres.sh compares the console and the log with
# those numbers masked.
TITLE Lots et interblocage
SQLX update t set x = 1 where id = 1
SYSTEM bash bloquer.sh
ID B01
THEO 1
SQLI select nextval('s')
ASSERT=
SQLX update t set x = 1 where id = 2
ID B02
TXT apres l'interblocage
THEO 2
SQLI select nextval('s')
ASSERT=
THEO 1
SQLI select count(*) from t where x = 1
ASSERT=
