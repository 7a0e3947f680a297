# Another process holds the database before the run: the opening waits for it, within the limit.
date +%s.%N > debut
sh verrouiller.sh
