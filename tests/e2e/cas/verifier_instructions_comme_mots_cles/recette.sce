# Statements that go on over a line beginning like a keyword, as their authors meant, and
# ASSERT!=: the check says nothing, and a run of the scenario is green.
ID T1
TXT le nom change
SQLX update clients \
SET nom = 'b' where id = 1
SQLS select nom from clients where id = 1
THEO b
ASSERT=
ID T2
TXT deux clients
SQLI select count(*) from (select nom, \
ID from clients)
THEO 3
ASSERT!=
ID T3
TXT le nom du client 2
SQLS select nom \
  from clients where \
ID = 2
THEO c
ASSERT=
