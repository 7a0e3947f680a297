# Another process holds the database before the run: the opening waits for it, within the limit.
bash "$CAS/../../verrou_sqlite.sh" prendre base.db || exit 1
date +%s.%N > debut
