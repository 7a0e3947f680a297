# A run stopped by SIGTERM: the former page stays, and neither the page's files nor the JUnit
# report's are left beside it.
echec=0
[ "$(cat r.html)" = "ancienne page" ] || { echo "l'ancienne page a ete remplacee"; echec=1; }
ls ./*.tmp > /dev/null 2>&1 && { echo "fichiers laisses : $(ls ./*.tmp)"; echec=1; }
exit $echec
