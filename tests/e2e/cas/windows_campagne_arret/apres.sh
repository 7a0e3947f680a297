# Both running scenarios stopped (their blocks end before their long query's verdict, in either
# order), the third not started, the summary written in the campaign's order.
echec=0
ascii() { perl -pe 's/[\x80-\xff]/./g' -- "$@"; }
attendu='Campagne : 3 sc.nario(s)
  a_lent.sce : en erreur (arr.t. par le signal 2)
  m_lent.sce : en erreur (arr.t. par le signal 2)
  b.sce : non lanc. (campagne arr.t.e)
Total : 3 sc.nario(s), 0 termin.(s), 0 non d.marr.(s), 2 en erreur, 1 non lanc.(s)
nb tests : 0,    dont KO : 0 (-.--%) et OK : 0 (-.--%)'
diff <(printf '%s\n' "$attendu") <(sed -n '/^Campagne :/,$p' sortie.console | ascii) || echec=1
[ "$(grep -a -c '^===== Sc' sortie.console)" = 2 ] || { echo "blocs : $(grep -a '^=====' sortie.console)"; echec=1; }
grep -a -q '^L1 .*: OK$' sortie.console || { echo "L1 absent"; echec=1; }
grep -a -E '^(L2|M1) ' sortie.console && { echo "une longue requete est allee a son terme"; echec=1; }
exit $echec
