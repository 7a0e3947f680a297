# A scenario saved in UTF-16 with its byte-order mark, as Windows PowerShell's '>' writes it.
printf 'ID U1\r\nTXT un test\r\nTHEO 1\r\nSQLI select 1\r\nASSERT=\r\n' | iconv -f ASCII -t UTF-16 > recette.sce
head -c 2 recette.sce | od -An -tx1 | grep -q 'ff fe'
