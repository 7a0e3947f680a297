ID U01
TXT été
THEO x
SQLS select 'hiver à l''ombre, 5 €'
ASSERT=
