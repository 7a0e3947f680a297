create table clients (id integer, nom text, ville text, solde numeric, ne date);
insert into clients values (3, 'Durand', 'Lyon', 12.5, '1970-01-02');
insert into clients values (7, 'Martin', 'Lyon', 0.3, null);
insert into clients values (9, 'Petit', 'Lyon', -4, '');
insert into clients values (11, 'Leroy', 'Paris', 100, '2001-12-31');
