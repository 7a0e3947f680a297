# Only the value of C4 is written.
cmp recette.sce "$CAS/reecrit.sce"
