# Continuation lines: the error lines cite the last physical line of the statement
ID S01
TXT blanc avant la barre
THEO 2
SQLI select count(*) \
from t
ASSERT=
ID S02
TXT un caractere apres la barre est retire
THEO 2
SQLI select count(*) from t where y like '%\'
  escape '\'
ASSERT=
ID S03
TXT trois lignes et une erreur
SQLX insert into t \
values (3, 'z') \
, (1, 2, 3)
ID S04
TXT une ligne de suite qui commence par # ou par un mot cle
THEO 2
SQLI select count(*) \
# from t where x > 0
ASSERT=
SQLS select 'une barre en fin de suite suivie d''un blanc reste' || \
'dans le texte' \ 
ASSERT=
ECHO une barre en fin de ECHO reste \
TXT la ligne apres un ECHO finissant par une barre est lue seule
ID S05
SQLI select \
count(*) from t
THEO 2
ASSERT=
