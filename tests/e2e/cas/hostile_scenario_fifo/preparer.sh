# A scenario read from a FIFO, as from a pipe of another program: it is read to its end.
mkfifo recette.sce
(timeout 10 sh -c 'printf "TITLE Depuis un tube\nID F1\nTXT un test\nTHEO 1\nSQLI select 1\nASSERT=\n" > recette.sce' &)
