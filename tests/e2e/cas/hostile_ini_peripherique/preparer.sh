# A configuration file that is a device: it would give lines without end. It is refused as
# a file that cannot be read.
ln -s /dev/zero varnok.ini
