select * from clients order by id;
select * from journal order by n;
