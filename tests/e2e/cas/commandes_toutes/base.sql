create table clients (id integer primary key, nom varchar2(40), ville varchar2(40));
insert into clients values (1, 'Durand', 'Lyon'), (2, 'Martin', 'Paris'), (3, 'O''Brien', 'Nantes');
