# The page's bytes, dates and times masked, are those of attendu.html on every platform: the
# Windows build writes the page Linux writes.
sed -E -e 's#[0-9]{2}/[0-9]{2}/[0-9]{4} [0-9]{2}:[0-9]{2}:[0-9]{2}#JJ/MM/AAAA hh:mm:ss#g' \
  -e 's#[0-9]+ ms#N ms#g' -e 's#[0-9]+\.[0-9]+ secondes#X.XX secondes#g' r.html > r.masque.html
cmp r.masque.html "$CAS/attendu.html" || { diff "$CAS/attendu.html" r.masque.html | head -20; exit 1; }
