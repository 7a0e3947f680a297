create table t (x integer, y text);
insert into t values (1, 'a\b'), (2, 'c');
