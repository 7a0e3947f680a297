cp varnok.ini varnok.ini.copie
cp prod.db prod.db.copie
