create table t(id integer primary key, n integer);
create sequence s;
-- Every insert that runs leaves its trace here, outside the transaction's reach: a sequence
-- moves whatever becomes of the transaction.
create sequence essais;
create function essai() returns trigger language plpgsql as $$
begin
  perform nextval('essais');
  return new;
end $$;
create trigger essai before insert on t for each row execute function essai();
