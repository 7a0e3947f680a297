# The server stops answering in the middle of the run: the statement is cancelled at its limit,
# and when the cancel is not answered either, the connection is given up; the run still ends.
SQLX insert into t values (1)
SYSTEM bash figer.sh
SQLX insert into t values (2)
ID M1
TXT apres l'abandon de la connexion
THEO -907
SQLI select count(*) from t
ASSERT=
