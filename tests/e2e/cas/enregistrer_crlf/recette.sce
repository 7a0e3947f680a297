# CR LF line ends, continuation lines and comments around the THEO lines rewritten
ID C01
TXT apres une suite
SQLX update t \
set y = y
# THEO 99 en commentaire
THEO 99
# encore
SQLI select count(*) \
from t \
where x > 0
ASSERT=
ID C02
TXT texte
THEO	ancien texte   
SQLS select y || y \
from t where x = 1
ASSERT=
ECHO fin sans fin de ligne
ID C03
THEO 0
SQLI select 5
ASSERT=