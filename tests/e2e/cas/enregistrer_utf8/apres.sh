# A scenario saved in UTF-8 with a byte-order mark receives the value in UTF-8, the mark kept;
# a plain run of it gives no KO, and the check finds nothing to report.
set -e
cmp recette.sce "$CAS/reecrit.sce"
! "$VARNOK" recette.sce | grep -a ' : KO$'
"$VARNOK" --verifier recette.sce
