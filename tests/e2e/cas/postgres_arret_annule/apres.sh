# No session of the stopped run is left on the server: its statement was cancelled, its
# connection then closed. Without the cancel request it would still wait for the row.
restantes=1
for attente in $(seq 40); do
  restantes=$(PGPASSWORD=secret "$PG_PSQL" -X -At -U varnok -d "$PG_BASE" \
    -c "select count(*) from pg_stat_activity where application_name = 'varnok_arret' and datname = current_database()")
  [ "$restantes" = 0 ] && break
  sleep 0.05
done
bash "$CAS/../../../postgres/verrou_pg.sh" rendre
test "$restantes" = 0 || { echo "la session du run arrete attend toujours sur le serveur"; exit 1; }
