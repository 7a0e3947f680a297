# Another process holds the database before the run: the opening waits for it, within the limit.
date +%s.%N > debut
bash "$CAS/../../verrou_sqlite.sh" prendre base.db
