create table t(id integer primary key, x integer);
insert into t values (1, 0), (2, 0);
create sequence s;
