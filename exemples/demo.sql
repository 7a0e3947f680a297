-- Sample database of the demo scenario: a few customers and their orders.
create table clients (id integer primary key, nom varchar2(40) not null, ville varchar2(40));
create table commandes (id integer primary key, client_id integer references clients(id), montant number(10,2), jour date);
insert into clients values (1, 'Durand', 'Lyon'), (2, 'Martin', 'Paris'), (3, 'O''Brien', 'Nantes');
insert into commandes values (10, 1, 120.50, '2026-01-15'), (11, 1, 80, '2026-02-03'), (12, 2, 42.25, '2026-02-10');
