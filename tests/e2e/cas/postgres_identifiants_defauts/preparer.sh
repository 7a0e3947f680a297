# The case's own database, and a password file for libpq: the connection string gives neither
# user nor password, libpq takes them from its environment and its password file.
bash "$CAS/../../../postgres/preparer_cas.sh" || exit $?
printf '*:*:*:varnok:secret\n' > motdepasse && chmod 600 motdepasse
