create table t (x number); insert into t values (42);
