create table t(run text, n integer);
