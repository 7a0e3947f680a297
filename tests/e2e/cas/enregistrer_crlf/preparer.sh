# A copy left by an earlier recording, which this one replaces.
printf 'une ancienne copie\n' > recette.sce.orig
