# Zero bytes: at the start of a line, inside an ECHO, inside a query and inside a
# continuation line. Each line's text ends at its first zero byte; no line is lost.
printf 'ECHO avant\n' > recette.sce
printf '\000ID ignoree\n' >> recette.sce
printf 'ECHO coupe ici\000 et pas ici\n' >> recette.sce
printf 'ID N1\nTXT requete coupee\nTHEO 1\n' >> recette.sce
printf 'SQLI select count(*) from t\000 where x = 2\n' >> recette.sce
printf 'ASSERT=\n' >> recette.sce
printf 'ID N2\nTXT suite coupee\nTHEO 12\n' >> recette.sce
printf 'SQLI select 12 \\\n' >> recette.sce
printf '\000+ 1\n' >> recette.sce
printf 'ASSERT=\n' >> recette.sce
printf 'ECHO fin\n' >> recette.sce
