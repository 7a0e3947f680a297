# The case's own database on the suite's throwaway PostgreSQL server, reached through the delay
# relay of the benchmarks (400 ms each way) on 127.0.0.1, so that a cancel request reaches the
# server a known time after varnok sends it. The relay ends by itself once the run is over.
bash "$CAS/../../../postgres/preparer_cas.sh" || exit $?
relais=$VARNOK_BUILD/bench/varnok_relais
[ -x "$relais" ] || { echo "relais absent ($relais) : construire avec VARNOK_BANCS=ON"; exit 77; }
. ./env
# Where the server's log stands before the run: apres.sh reads what the run added to it.
. "$VARNOK_BUILD/tests/postgres/grappe.info"
wc -l < "$PG_DOSSIER/serveur.log" > log_serveur.debut
setsid "$relais" "$PGHOST/.s.PGSQL.$PGPORT" 400000 120 relais.comptes > relais.port 2> relais.erreurs < /dev/null &
for _ in $(seq 100); do
  port=$(head -1 relais.port 2> /dev/null)
  [ -n "$port" ] && break
  sleep 0.05
done
[ -n "$port" ] || { echo "le relais n'ecoute pas : $(cat relais.erreurs)"; exit 1; }
cat >> env <<ENV
PGHOST=127.0.0.1
PGPORT=$port
ENV
