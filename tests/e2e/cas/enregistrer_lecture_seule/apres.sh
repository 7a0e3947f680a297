# The scenario is left as it was.
cmp lecture_seule/recette.sce "$CAS/recette.sce"
