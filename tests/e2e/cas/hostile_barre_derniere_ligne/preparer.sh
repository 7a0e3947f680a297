# The file ends on a continuation backslash, with no line end after it: the statement ends
# before the backslash and runs (its error line shows the text it ran).
printf 'ID D1\nTXT barre de suite sur la derniere ligne\nTHEO 2\nSQLI select 2\nASSERT=\n' > recette.sce
printf 'SQLI select 1 + \\\ncolonne_absente \\' >> recette.sce
