# 100,000 tests in 100 themes, one in a thousand a KO: the scenario of a long acceptance run.
awk 'BEGIN {
  for (i = 1; i <= 100000; ++i) {
    if (i % 1000 == 1) printf "THEME Th\xE8me %d\n", (i - 1) / 1000 + 1
    printf "ID T%05d\nTXT Contr\xF4le num\xE9ro %d\nTHEO %d\nSQLI select %d\nASSERT=\n", i, i, i % 97, (i % 1000 == 0) ? -1 : i % 97
  }
}' > recette.sce
