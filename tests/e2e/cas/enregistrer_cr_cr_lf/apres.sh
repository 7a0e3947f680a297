# The THEO line of the assertion is the one rewritten, not the one before it; a plain run of
# the new scenario gives no KO.
set -e
cmp recette.sce "$CAS/reecrit.sce"
! "$VARNOK" recette.sce | tr -d '\r' | grep -a ' : KO$'
