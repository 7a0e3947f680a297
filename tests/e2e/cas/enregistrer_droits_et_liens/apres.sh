# The copy is as private as the scenario; the scenario is the same file, rewritten in place:
# its other name sees the new text, and it keeps its owner and its mode.
set -e
cmp recette.sce.orig "$CAS/recette.sce"
cmp recette.sce "$CAS/reecrit.sce"
[ "$(stat -c %a recette.sce.orig)" = 600 ]
[ "$(stat -c %a recette.sce)" = 600 ]
[ "$(stat -c %i recette.sce)" = "$(stat -c %i lien.sce)" ]
[ "$(stat -c %h recette.sce)" = 2 ]
if [ "$(id -u)" = 0 ]; then
  [ "$(stat -c %U recette.sce)" = nobody ]
  [ "$(stat -c %U recette.sce.orig)" = nobody ]
fi
