create table t (x integer primary key);
insert into t values (0);
