create table valeurs (id number primary key, n number, v varchar2(20), d date, ts timestamp);
insert into valeurs values (1, 12, '17', '2024-03-05 10:11:12', '2024-03-05 10:11:12.123456');
insert into valeurs values (2, 0.5, 'abc', '1999-12-31', '1999-12-31 23:59:59.999');
insert into valeurs values (3, -3.25, '', null, null);
insert into valeurs values (4, 1e30, null, null, null);
insert into valeurs values (5, 2147483648, '-2147483648', null, null);
