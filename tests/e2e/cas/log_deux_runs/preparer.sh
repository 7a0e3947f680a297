"$VARNOK" recette.sce > /dev/null
