# Reports that were made read-only, which even an administrator's run must leave alone.
echo "tap garde" > ro.tap
echo "xml garde" > ro.xml
chmod 444 ro.tap ro.xml
