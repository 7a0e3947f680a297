# No session of the stopped run is left on the server while the second session still holds the
# row: its statement was cancelled, its connection then closed. Without the cancel request it
# would go on waiting for the row as long as the row is held.
etat=""
while ((SECONDS < 60)); do
  etat=$(PGPASSWORD=secret "$PG_PSQL" -X -At -U varnok -d "$PG_BASE" -c "select
    count(*) filter (where application_name = 'varnok_arret'), count(*) filter (where application_name = 'varnok_verrou')
    from pg_stat_activity where datname = current_database()")
  [ "$etat" = "0|1" ] && break
  # The holder gone, the row is free: the run's session could have ended without the cancel.
  [ "${etat#*|}" = 0 ] && break
  sleep 0.05
done
bash "$CAS/../../../postgres/verrou_pg.sh" rendre
test "$etat" = "0|1" || { echo "la session du run arrete attend toujours sur le serveur, ou la ligne n'est plus tenue ($etat)"; exit 1; }
