# A configuration file that exists but cannot be read: the one beside the binary is looked for
# instead, and there is none.
test -e "$VARNOK_BUILD/varnok.ini" && exit 77
chmod 000 varnok.ini
