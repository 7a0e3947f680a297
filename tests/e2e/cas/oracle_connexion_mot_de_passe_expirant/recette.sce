TITLE Connexion Oracle
ID T1
TXT session ouverte malgre l'avertissement
THEO 42
SQLI select x from t
ASSERT=
