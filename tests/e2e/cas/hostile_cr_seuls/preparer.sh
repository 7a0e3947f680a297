# Line ends made of a CR alone, an empty line among them, a continuation line, and CR LF mixed in:
# each CR ends a line.
printf 'ECHO un\rECHO deux\r\rID C1\rTXT fins de ligne CR seules\rTHEO 2\rSQLI select 1 + \\\r1\rASSERT=\r' > recette.sce
printf 'ID C2\rTXT CR LF et CR melangees\r\nTHEO 3\r\nSQLI select 3\rASSERT=\r' >> recette.sce
