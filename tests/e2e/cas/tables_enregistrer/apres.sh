# The former scenario is kept whole, the new one differs only in the LIGNE lines of the tables
# rewritten (reecrit.sce), and a plain run of it gives KO only on the tests left alone.
set -e
cmp recette.sce.orig "$CAS/recette.sce"
cmp recette.sce "$CAS/reecrit.sce"
"$VARNOK" recette.sce | grep -a ' : KO$' | cut -c1-3 > relance.obtenu
diff -u "$CAS/relance.ko" relance.obtenu
