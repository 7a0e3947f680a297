#!/usr/bin/env bash
# Another process holding a SQLite database, for the golden cases that need a locked one.
# Usage (in the case's temporary folder): verrou_sqlite.sh prendre BASE | verrou_sqlite.sh rendre
#   prendre  sqlite3 holds an exclusive transaction on BASE until `rendre` (or 20 seconds have
#            passed); returns once the lock is held, exit 1 if it never was
#   rendre   ends the holder and waits for it to be gone
set -u
case "${1:-}" in
  prendre)
    rm -f liberer
    (
      printf '.timeout 5000\nBEGIN EXCLUSIVE;\n'
      for attente in $(seq 400); do [ -e liberer ] && break; sleep 0.05; done
    ) < /dev/null 2> /dev/null | sqlite3 "$2" > /dev/null 2>&1 &
    echo $! > verrou.pid
    for attente in $(seq 400); do
      sqlite3 "$2" 'BEGIN IMMEDIATE; ROLLBACK;' > /dev/null 2>&1 || exit 0
      sleep 0.05
    done
    exit 1
    ;;
  rendre)
    touch liberer
    while kill -0 "$(cat verrou.pid)" 2> /dev/null; do sleep 0.05; done
    ;;
  *) echo "usage : verrou_sqlite.sh prendre BASE | rendre" >&2; exit 2 ;;
esac
