# The case's own database, and a role whose password holds characters a URI must encode.
bash "$CAS/../../../postgres/preparer_cas.sh" || exit $?
# shellcheck disable=SC1091
. "$VARNOK_BUILD/tests/postgres/grappe.info"
"$PG_PSQL" -X -q -h "$PG_HOTE" -p "$PG_PORT" -U postgres -d postgres -v ON_ERROR_STOP=1 \
  -c "drop role if exists varnok_encode" -c "create role varnok_encode login password 'x%40@:/=y'" > /dev/null
