# A page made read-only, which even an administrator's run must leave alone.
echo "page gardee" > ro.html
chmod 444 ro.html
