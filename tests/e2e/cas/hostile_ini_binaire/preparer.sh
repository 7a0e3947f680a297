# A binary configuration file: every byte value, four times over.
printf -v octets '\\%03o' {0..255}
printf "$octets$octets$octets$octets" > varnok.ini
