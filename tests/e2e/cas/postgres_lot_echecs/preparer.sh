# The case's own database on the suite's throwaway PostgreSQL server.
exec bash "$CAS/../../../postgres/preparer_cas.sh"
