# The console and the log, the numbers of the server's processes and transactions masked; the
# sequence moved once per statement that called it; the second session ends once the run has.
numeros() { masquer "$1" | sed -E 's/(Process|process|transaction) [0-9]+/\1 N/g'; }
echec=0
diff -a -u --label attendu --label obtenu "$CAS/attendu_masque.console" <(numeros sortie.console) || echec=1
diff -a -u --label attendu --label obtenu "$CAS/attendu_masque.log" <(numeros recette.LOG) || echec=1
valeur=$(PGPASSWORD=secret "$PG_PSQL" -X -At -U varnok -d "$PG_BASE" -c "select last_value from s")
test "$valeur" = 2 || { echo "sequence : $valeur (attendu 2)"; echec=1; }
while ((SECONDS < 60)); do
  [ "$("$PG_PSQL" -X -At -U postgres -d "$PG_BASE" -c "select count(*) from pg_stat_activity
    where application_name = 'varnok_blocage' and datname = current_database()")" = 0 ] && break
  sleep 0.05
done
exit $echec
