# Each statement ran once: both inserts stay, the sequence moved once for A02 and once for
# the query after it. With statements sent ahead, the server's log shows that the cancel request
# of A01's limit did stop A02 there: without that, the case has proved nothing, and fails.
. "$VARNOK_BUILD/tests/postgres/grappe.info"
etat=$(PGPASSWORD=secret "$PG_PSQL" -X -At -h "$PG_HOTE" -p "$PG_PORT" -U varnok -d "$PG_BASE" \
  -c "select (select count(*) from t) || ',' || (select last_value from s)")
test "$etat" = "2,2" || { echo "lignes de t, sequence : $etat (attendu 2,2)"; exit 1; }
case "${VARNOK_CONFIG_EN_PLUS:-}" in *pipeline=0*) exit 0 ;; esac
if ! tail -n +"$(($(cat log_serveur.debut) + 1))" "$PG_DOSSIER/serveur.log" \
    | grep -A1 "canceling statement due to user request" | grep -q "postgres_lot_annulation_suivante"; then
  echo "cas non reproduit : l'annulation de A01 n'a pas arrete A02 sur le serveur"
  exit 1
fi
