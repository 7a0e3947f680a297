ID U01
TXT UTF-8 invalide en base : ¿ pour chaque morceau invalide
THEO Ca¿f¿¿
SQLS select texte from t where id = 1
ASSERT=
ID U02
TXT Séquence coupée au début du texte
THEO ¿fin
SQLS select texte from t where id = 2
ASSERT=
