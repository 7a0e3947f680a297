# --lot over the list of the whole tree: the lots 1/2 and 2/2 share it out, each scenario in
# exactly one. Then, outside Windows: a link to a folder is not followed (a link back up would
# loop), and a subfolder that cannot be read is a scenario that did not start, the others running.
echec=0
scenarios() { sed -n 's/^  \([^ ]*\) : .*/\1/p' "$1" | tr -d '\r'; }
for k in 1 2; do "$VARNOK" --recursif --lot $k/2 recettes/ > lot.$k 2>&1; done
[ "$(scenarios lot.1 | tr '\n' ' ')" = "recettes/a-b.sce recettes/a/y/x.sce recettes/b.sce " ] ||
  { echo "lot 1 : $(scenarios lot.1)"; echec=1; }
[ "$( (scenarios lot.1; scenarios lot.2) | sort)" = "$(scenarios sortie.console | sort)" ] ||
  { echo "lots : $(scenarios lot.1) / $(scenarios lot.2)"; echec=1; }
[ "$MODE_WINDOWS" = 1 ] && exit $echec

ln -s .. recettes/a/haut
mkdir recettes/ferme && cp recettes/b.sce recettes/ferme/ && chmod 000 recettes/ferme
lanceur=()
[ "$(id -u)" = 0 ] && lanceur=(setpriv --bounding-set=-dac_override,-dac_read_search --)
"${lanceur[@]}" "$VARNOK" --recursif recettes > arbre.console 2>&1
chmod 755 recettes/ferme
attendu="recettes/a-b.sce recettes/a.sce recettes/a/y/x.sce recettes/a/z.sce recettes/b.sce recettes/d.sce/e.sce recettes/ferme "
[ "$(scenarios arbre.console | tr '\n' ' ')" = "$attendu" ] || { echo "arbre : $(scenarios arbre.console)"; echec=1; }
grep -q '^  recettes/ferme : non d.marr. (dossier illisible)$' arbre.console || { echo "ferme : $(cat arbre.console)"; echec=1; }
exit $echec
