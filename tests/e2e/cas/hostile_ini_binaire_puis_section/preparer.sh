# Lines holding zero bytes, then a valid section: each line ends at its own line end, and a
# zero byte ends the name it is in ("conf", not "config"), so the section is found after them.
printf 'client=\000cache\n[conf\000ig]\nconnexion_BDD=\000\n' > varnok.ini
printf '[config]\nclient=ACME\nconnexion_BDD=scott/Secret123@sqlite::memory:\n' >> varnok.ini
