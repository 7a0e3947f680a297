create table clients (id number primary key, nom varchar2(30), ville varchar2(30), solde number);
insert into clients values (1, 'Martin', 'Paris', 12);
insert into clients values (2, 'Durand', 'Lyon', 0.5);
insert into clients values (3, 'Petit', null, -3.25);
insert into clients values (4, '17', 'abc', null);
create table journal (n number);
