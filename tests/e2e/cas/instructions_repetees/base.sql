create table t (x integer);
insert into t values (1);
