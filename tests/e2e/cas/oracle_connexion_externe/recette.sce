TITLE Connexion Oracle
ID T1
TXT session ouverte sur le service
THEO 42
SQLI select x from t
ASSERT=
