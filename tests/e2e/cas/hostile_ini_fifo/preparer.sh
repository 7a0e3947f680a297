# A configuration file that is a FIFO no one writes to: opening it would hold the run for
# ever. It is refused as a file that cannot be read.
mkfifo varnok.ini
