# A scenario in UTF-16 without a byte-order mark: its zero bytes, one in two, tell it.
printf '# Sc\xe9nario\nID U1\nTXT un test\nTHEO 1\nSQLI select 1\nASSERT=\n' | iconv -f WINDOWS-1252 -t UTF-16LE > recette.sce
