# A throwaway server of this case's own, since the scenario stops it in the middle of the run;
# arreter.sh, run by the scenario, stops it (apres.sh again, whatever the run did).
grappe="$CAS/../../../postgres/grappe.sh"
bash "$grappe" demarrer "$PWD/grappe.info" > /dev/null || exit $?
. ./grappe.info
printf 'bash "%s" arreter "%s"\n' "$grappe" "$PWD/grappe.info" > arreter.sh
PGPASSWORD=secret "$PG_PSQL" -X -q -h "$PG_HOTE" -p "$PG_PORT" -U varnok -d varnok -v ON_ERROR_STOP=1 \
  -c "create table t (x integer)" > /dev/null || { bash arreter.sh; exit 1; }
printf 'PGHOST=%s\nPGPORT=%s\n' "$PG_HOTE" "$PG_PORT" >> env
