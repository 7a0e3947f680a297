create table clients (id number, nom varchar2(20), solde number, ne date, note varchar2(10));
insert into clients values (3, 'Durand', 12.50, '1970-01-02', null);
insert into clients values (7, 'Hélène', 0.30, null, '');
insert into clients values (9, 'Petit', -4, '2001-12-31', 'x');
