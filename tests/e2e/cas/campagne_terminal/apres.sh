# The same campaign on a terminal: between the blocks, one status line rewritten in place as the
# scenarios start and end, erased before each block, so that the screen and its scrollback end
# exactly as the console written to a pipe (the run of the case), which holds none of it.
if [ "$MODE_WINDOWS" = 1 ]; then
  echo "sous Wine, un terminal Unix n'est pas une console Windows : seule la sortie vers un tube est verifiee"
  exit 77
fi
echec=0
terminal="$(dirname "$CAS")/../terminal.py"
python3 "$terminal" brut.j1 ecran.j1 "$VARNOK" a.sce b.sce c_absent.sce d.sce
# The status lines, in the order they were written: each the state once the scenarios before it
# have ended and the next has started.
etats() { LC_ALL=C grep -a -o $'\r[0-9]*/[0-9]* sc\xe9narios, [0-9]* en cours, [0-9]* en \xe9chec' "$1" | tr -d '\r'; }
attendu=$(printf '%s\n' "0/4 sc"$'\xe9'"narios, 1 en cours, 0 en "$'\xe9'"chec" \
  "1/4 sc"$'\xe9'"narios, 1 en cours, 0 en "$'\xe9'"chec" "2/4 sc"$'\xe9'"narios, 1 en cours, 1 en "$'\xe9'"chec" \
  "3/4 sc"$'\xe9'"narios, 1 en cours, 2 en "$'\xe9'"chec")
[ "$(etats brut.j1)" = "$attendu" ] || { echo "lignes d'etat : $(etats brut.j1 | tr '\n' '|')"; echec=1; }
diff -a -u --label console --label terminal <(masquer sortie.console | sed -e 's/ *$//') <(masquer ecran.j1) || echec=1
# Under -j 2 two scenarios run from the start; the blocks come in the order the runs end, and no
# part of a status line stays between them.
python3 "$terminal" brut.j2 ecran.j2 "$VARNOK" -j 2 a.sce b.sce c_absent.sce d.sce
[ "$(etats brut.j2 | head -n 1)" = "0/4 sc"$'\xe9'"narios, 2 en cours, 0 en "$'\xe9'"chec" ] ||
  { echo "-j 2 : $(etats brut.j2 | head -n 1)"; echec=1; }
LC_ALL=C grep -a -n 'en cours' ecran.j2 && { echo "-j 2 : une ligne d'etat reste a l'ecran"; echec=1; }
[ "$(grep -a -c '^=====' ecran.j2)" = 4 ] || { echo "-j 2 : $(cat ecran.j2)"; echec=1; }
exit $echec
