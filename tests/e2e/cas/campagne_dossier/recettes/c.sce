SQLX insert into trace values ('c')
SQLX commit
