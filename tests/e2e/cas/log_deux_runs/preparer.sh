$VARNOK_LANCEUR "$VARNOK" recette.sce > /dev/null
