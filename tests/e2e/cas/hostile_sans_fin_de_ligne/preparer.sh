# The last line has no line end: it is read and carried out all the same.
printf 'ID F1\nTXT derniere ligne sans fin de ligne\nTHEO 3\nSQLI select 1 + 2\nASSERT=' > recette.sce
