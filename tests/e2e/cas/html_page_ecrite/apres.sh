# The page replaced whole, nothing left beside it; the console and the log are those of a run
# without --html (the expected files of the case).
echec=0
grep -q '^<!DOCTYPE html>' r.html || { echo "r.html n'est pas la page"; echec=1; }
grep -q '</html>' r.html || { echo "r.html n'est pas entiere"; echec=1; }
for texte in 'Recette du jour' '<b>T2</b><span>un KO</span><i>KO</i>' 'Premier'; do
  grep -qF "$texte" r.html || { echo "la page ne montre pas [$texte]"; echec=1; }
done
ls ./*.tmp > /dev/null 2>&1 && { echo "fichiers laisses : $(ls ./*.tmp)"; echec=1; }
exit $echec
