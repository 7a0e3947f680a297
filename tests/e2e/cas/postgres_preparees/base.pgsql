create table t (x integer primary key);
