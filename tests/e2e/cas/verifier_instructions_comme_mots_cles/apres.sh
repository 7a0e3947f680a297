# The run itself: three verdicts, all OK.
set -e
"$VARNOK" recette.sce | tr -d '\r' > run.console
[ "$(grep -ac ' : OK$' run.console)" = 3 ]
! grep -aE ' : (KO|NON EFFECTUE)$' run.console
