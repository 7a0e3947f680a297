# The same campaign on a terminal: between the blocks, one status line rewritten in place as the
# scenarios start and end, erased before each block, so that the screen and its scrollback end
# exactly as the console written to a pipe (the run of the case), which holds none of it. Under
# Wine a terminal is a console too, which Wine's own console plays back to the terminal (in
# escape sequences, its accents in its own conversion): the status lines and their erasure are
# checked there, the screen not compared byte for byte.
echec=0
terminal="$(dirname "$CAS")/../terminal.py"
varnok=("$VARNOK")
[ "$MODE_WINDOWS" = 1 ] && varnok=("$VARNOK_BUILD/wine.sh" "$VARNOK_BUILD/varnok.exe")
python3 "$terminal" brut.j1 ecran.j1 "${varnok[@]}" a.sce b.sce c_absent.sce d.sce
# The status lines, in the order they were written: each the state once the scenarios before it
# have ended and the next has started.
# (Each accented letter read as a dot: Wine writes its own bytes for them.)
etats() {
  LC_ALL=C grep -a -o -E '[0-9]+/[0-9]+ sc[^ ]{1,2}narios, [0-9]+ en cours, [0-9]+ en [^ ]{1,2}chec' "$1" |
    perl -pe 's/[\x80-\xff]+/./g'
}
attendu=$(printf '%s\n' "0/4 sc.narios, 1 en cours, 0 en .chec" "1/4 sc.narios, 1 en cours, 0 en .chec" \
  "2/4 sc.narios, 1 en cours, 1 en .chec" "3/4 sc.narios, 1 en cours, 2 en .chec")
[ "$(etats brut.j1)" = "$attendu" ] || { echo "lignes d'etat : $(etats brut.j1 | tr '\n' '|')"; echec=1; }
if [ "$MODE_WINDOWS" = 0 ]; then
  diff -a -u --label console --label terminal <(masquer sortie.console | sed -e 's/ *$//') <(masquer ecran.j1) || echec=1
else
  LC_ALL=C grep -a -n 'en cours' ecran.j1 && { echo "une ligne d'etat reste a l'ecran"; echec=1; }
  [ "$(grep -a -c '^=====' ecran.j1)" = 4 ] || { echo "$(cat ecran.j1)"; echec=1; }
fi
# Under -j 2 two scenarios run from the start; the blocks come in the order the runs end, and no
# part of a status line stays between them.
python3 "$terminal" brut.j2 ecran.j2 "${varnok[@]}" -j 2 a.sce b.sce c_absent.sce d.sce
[ "$(etats brut.j2 | head -n 1)" = "0/4 sc.narios, 2 en cours, 0 en .chec" ] ||
  { echo "-j 2 : $(etats brut.j2 | head -n 1)"; echec=1; }
LC_ALL=C grep -a -n 'en cours' ecran.j2 && { echo "-j 2 : une ligne d'etat reste a l'ecran"; echec=1; }
[ "$(grep -a -c '^=====' ecran.j2)" = 4 ] || { echo "-j 2 : $(cat ecran.j2)"; echec=1; }
exit $echec
