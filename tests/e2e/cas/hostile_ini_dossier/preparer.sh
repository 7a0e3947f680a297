# A folder where the configuration file is expected is no configuration file: the one beside
# the binary is looked for instead, and there is none.
test -e "$VARNOK_BUILD/varnok.ini" && exit 77
mkdir varnok.ini
