create table t (x number primary key, etat varchar2(10));
insert into t values (1, 'initial');
