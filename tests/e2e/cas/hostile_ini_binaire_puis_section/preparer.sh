# Lines holding zero bytes, then a valid section: each line ends at its own line end, so the
# section is found after them.
printf 'client=\000cache\n[config\000]\nconnexion_BDD=\000\n' > varnok.ini
printf '[config]\nclient=ACME\nconnexion_BDD=scott/Secret123@sqlite::memory:\n' >> varnok.ini
