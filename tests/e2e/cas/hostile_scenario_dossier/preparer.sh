mkdir dossier.sce
