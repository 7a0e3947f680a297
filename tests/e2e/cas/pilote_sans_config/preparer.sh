test -e "$VARNOK_BUILD/varnok.ini" && exit 77
exit 0
