create table t (x number);
