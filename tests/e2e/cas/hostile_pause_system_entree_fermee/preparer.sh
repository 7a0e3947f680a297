# With standard input closed, PAUSE reads nothing and SYSTEM commands read nothing: above all
# not the scenario file, whose lines after the pauses must all be carried out (the file is
# longer than a read buffer, so a pause reading it would swallow a whole block of lines).
{
  printf 'PAUSE premiere, entree fermee\nPAUSE seconde, sans attendre\n'
  printf 'SYSTEM cat; echo "cat : statut $?"\n'
  for numero in $(seq -w 1 120); do
    printf 'ECHO ligne %s ..........................................................................\n' "$numero"
  done
  printf 'ID E1\nTXT apres les pauses\nTHEO 1\nSQLI select 1\nASSERT=\n'
} > recette.sce
