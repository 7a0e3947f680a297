# One physical line of 70000 characters: read as a line of 59999 characters (a SET whose
# value holds 59993 characters) and a line with the remaining 10001 (a TXT). The query
# error of the last line names line 7: the long line counted as two.
{
  printf 'SET v='
  head -c 59993 /dev/zero | tr '\0' a
  printf 'TXT seconde partie de la ligne'
  head -c $((70000 - 59999 - 30)) /dev/zero | tr '\0' .
  printf '\n'
  printf 'ID L1\nTHEO 59993\n'
  printf "SQLI select length('{v}')\n"
  printf 'ASSERT=\n'
  printf 'SQLI select * from absente\n'
} > recette.sce
test "$(head -n 1 recette.sce | wc -c)" = 70001
