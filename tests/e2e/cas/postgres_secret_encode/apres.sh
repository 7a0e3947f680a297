# The password shows neither as written in the URI nor decoded.
if grep -a -q -F -e 'x%40@:/=y' -e 'x%2540' sortie.console recette.LOG; then echo "mot de passe affiche"; exit 1; fi
