# A client older than 18 has no call timeout: the run warns at start-up, then goes without.
SQLX begin dbms_session.sleep(1.5); end;
ID A1
TXT apres une instruction plus longue que la limite
THEO 1
SQLI select 1 from dual
ASSERT=
