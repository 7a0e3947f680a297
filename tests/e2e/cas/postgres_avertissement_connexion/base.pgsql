-- A setting of the database that the server refuses with a WARNING each time a session opens.
do $$ begin
  execute format('alter database %I set default_text_search_config = %L', current_database(), 'pg_catalog.absente');
end $$;
