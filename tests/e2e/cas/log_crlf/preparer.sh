sed -e "s/$/\r/" lf.sce > recette.sce
