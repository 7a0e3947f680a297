# The scenario is left as the edit made it: its five new lines, then the run's own text.
set -e
printf '# 1\n# 2\n# 3\n# 4\n# 5\n' | cat - "$CAS/recette.sce" | cmp - recette.sce
