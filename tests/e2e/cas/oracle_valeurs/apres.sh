requetes=$(grep -c '^SQL[IS] ' recette.sce)
test "$(cat allers_retours)" = $((requetes + 5))
