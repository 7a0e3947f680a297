create table clients (id integer primary key, nom varchar(40), ville varchar(40));
insert into clients values (1, 'Hélène Lefèvre-Bœuf', 'Besançon');
insert into clients values (2, 'François Noël', 'Orléans');
insert into clients values (3, 'Ωmega', 'Hors de Windows-1252');
