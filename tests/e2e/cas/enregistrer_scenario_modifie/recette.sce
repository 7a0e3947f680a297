# Five lines are put at the top of the scenario while it runs, as an editor would save it:
# the values noted for lines 8 and 13 would land on the lines before them.
ID A1
TXT premier
SYSTEM printf '# 1\n# 2\n# 3\n# 4\n# 5\n' > entete && cat entete recette.sce > nouveau && mv nouveau recette.sce
THEO 1
SQLI select 2
ASSERT=
ID A2
TXT second
THEO 3
SQLI select 4
ASSERT=
