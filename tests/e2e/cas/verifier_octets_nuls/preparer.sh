# --verifier on a scenario whose lines hold zero bytes (a run ends each line's text at its
# first one): one finding, on the first such line, among the others in line order.
printf 'ID Z1\nTXT un test\000 coupe\nTHEO 1\nSQLI select 1\nASSERT=\n' > recette.sce
printf 'ID Z2\nTXT sans assert\nECHO a\000b\000c\n' >> recette.sce
