# No part of the URI after its "//" is shown, nor any piece of the password.
if grep -a -q -e Sec -e ret42 -e localhost sortie.console recette.LOG; then echo "partie de l'URI affichee"; exit 1; fi
