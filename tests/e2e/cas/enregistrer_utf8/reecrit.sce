ID U01
TXT été
THEO hiver à l'ombre, 5 €
SQLS select 'hiver à l''ombre, 5 €'
ASSERT=
