create table clients(id integer primary key, nom text);
insert into clients values (1, 'Dupont'), (2, 'Martin');
