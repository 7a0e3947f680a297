# The second run starts beside the one the case checks.
"$VARNOK" autre.sce < /dev/null > autre.console 2>&1 &
echo $! > autre.pid
