# A merged report may not take the place of a scenario of the campaign nor of a scenario's log:
# each is refused at the start with its error line, the other reports are written.
echec=0
cmp -s b.sce "$CAS/b.sce" || { echo "b.sce a ete remplace"; echec=1; }
[ -f r.html ] || { echo "r.html absent"; echec=1; }
exit $echec
