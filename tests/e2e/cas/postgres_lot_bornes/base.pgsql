create sequence s;
create table t(id integer primary key);
