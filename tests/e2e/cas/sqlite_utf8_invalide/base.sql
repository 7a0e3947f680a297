create table t (id integer primary key, texte text);
insert into t values (1, cast(x'4361C366E9FF' as text));
insert into t values (2, cast(x'C3' as text) || 'fin');
