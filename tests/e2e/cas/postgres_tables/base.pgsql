create table clients (id integer, nom varchar(20), solde numeric(10, 2), ne date, note text);
insert into clients values (3, 'Durand', 12.50, date '1970-01-02', null);
insert into clients values (7, 'Hélène', 0.30, null, '');
insert into clients values (9, 'Petit', -4, date '2001-12-31', 'x');
