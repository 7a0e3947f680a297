# --verifier on a UTF-16 scenario, with its mark: reported, as unreadable by a run.
printf 'ID U1\r\nTXT un test\r\nTHEO 1\r\nSQLI select 1\r\nASSERT=\r\n' | iconv -f ASCII -t UTF-16 > recette.sce
