create sequence s;
create table t (n int);
