ECHO été reste en Windows-1252 dans un ECHO
