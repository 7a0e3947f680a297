# Another process takes the database: sqlite3 holds an exclusive transaction until the file
# 'liberer' appears (or 20 seconds have passed), then ends. Returns once the lock is held.
(
  printf '.timeout 5000\nBEGIN EXCLUSIVE;\n'
  for attente in $(seq 400); do [ -e liberer ] && break; sleep 0.05; done
) < /dev/null 2> /dev/null | sqlite3 base.db > /dev/null 2>&1 &
echo $! > verrou.pid
for attente in $(seq 400); do
  sqlite3 base.db 'BEGIN IMMEDIATE; ROLLBACK;' > /dev/null 2>&1 || exit 0
  sleep 0.05
done
exit 1
