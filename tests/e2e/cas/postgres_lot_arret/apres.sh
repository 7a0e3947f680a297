# No session of the stopped run is left on the server while the second session still holds the
# row, and nothing sent behind the cancelled update ran.
etat=""
while ((SECONDS < 60)); do
  etat=$(PGPASSWORD=secret "$PG_PSQL" -X -At -U varnok -d "$PG_BASE" -c "select
    count(*) filter (where application_name = 'varnok_arret'), count(*) filter (where application_name = 'varnok_verrou')
    from pg_stat_activity where datname = current_database()")
  [ "$etat" = "0|1" ] && break
  [ "${etat#*|}" = 0 ] && break
  sleep 0.05
done
bash "$CAS/../../../postgres/verrou_pg.sh" rendre
test "$etat" = "0|1" || { echo "la session du run arrete attend toujours sur le serveur, ou la ligne n'est plus tenue ($etat)"; exit 1; }
valeur=$(PGPASSWORD=secret "$PG_PSQL" -X -At -U varnok -d "$PG_BASE" -c "select last_value from s")
test "$valeur" = 1 || { echo "sequence : $valeur (attendu 1)"; exit 1; }
