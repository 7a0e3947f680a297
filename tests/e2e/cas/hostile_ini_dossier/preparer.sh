# A folder where the configuration file is expected: it opens, but nothing can be read from it.
mkdir varnok.ini
