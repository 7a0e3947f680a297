# A UTF-8 scenario read from a FIFO, its first accent far past the first bytes: the bytes read
# ahead to find it are run all the same, and the line that holds it is cut by a line end
# of its own.
mkfifo recette.sce
{
  printf 'TITLE Depuis un tube\n'
  for i in $(seq 1 40); do printf 'ECHO ligne %02d sans accent\n' "$i"; done
  printf 'ID F1\nTXT Noël trouvé\r\nTHEO Noël\nSQLS select '"'"'Noël'"'"'\nASSERT=\n'
  printf 'ECHO après la ligne lue en avance : é\n'
} > tube.txt
(timeout 10 sh -c 'cat tube.txt > recette.sce' &)
