# A private scenario with a second name (a hard link); under root, owned by another user.
chmod 600 recette.sce
ln recette.sce lien.sce
if [ "$(id -u)" = 0 ]; then chown nobody recette.sce; fi
