SQLX insert into t values (1)
SQLX commit
