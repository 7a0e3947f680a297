create table clients(id integer, nom text);
insert into clients values (1, 'Noël');
