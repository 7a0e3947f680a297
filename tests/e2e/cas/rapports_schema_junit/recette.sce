# Aucun test : la suite JUnit reste valide sans testcase.
SQLX select 1
