create table docs (id number, c clob, l long);
-- 5000 a in a CLOB, 6000 b in a LONG; then 2 MiB of c, more than a scenario can hold.
insert into docs values (1, replace(hex(zeroblob(2500)), '0', 'a'), replace(hex(zeroblob(3000)), '0', 'b'));
insert into docs values (2, replace(hex(zeroblob(1048576)), '0', 'c'), replace(hex(zeroblob(1048576)), '0', 'c'));
