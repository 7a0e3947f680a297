# A scenario named as the temporary file of a report named after it used to be, kept to compare.
printf 'ID Q1\nTXT le scenario q.tmp\nTHEO 2\nSQLI select 2\nASSERT=\n' > q.tmp
cp q.tmp q.tmp.copie
