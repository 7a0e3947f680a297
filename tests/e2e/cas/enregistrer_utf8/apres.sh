# A scenario saved in UTF-8 with a byte-order mark receives the value in UTF-8, the mark kept;
# a plain run of it gives no KO, and the check finds nothing to report. VARNOK_LANCEUR, when
# set, is what starts the binary (Wine for the Windows build), whose console ends lines in CR LF.
set -e
cmp recette.sce "$CAS/reecrit.sce"
! $VARNOK_LANCEUR "$VARNOK" recette.sce | tr -d '\r' | grep -a ' : KO$'
$VARNOK_LANCEUR "$VARNOK" --verifier recette.sce
