TITLE Chaine de connexion longue
ID L01
TXT base au bout d un long chemin
THEO 42
SQLI select x from t
ASSERT=
