# The password given by pass%77ord= is masked in the title block like one given by password=.
if grep -a -q -F '=secret' sortie.console recette.LOG; then echo "mot de passe affiche"; exit 1; fi
