# Line ends, comments and continuation lines are kept byte for byte; the copy of an earlier
# recording is replaced; a plain run of the new scenario gives no KO.
set -e
cmp recette.sce.orig "$CAS/recette.sce"
cmp recette.sce "$CAS/reecrit.sce"
! "$VARNOK" recette.sce | grep -a ' : KO$'
