# The same folder under -j 4: the same logs and summary lines, each scenario's console block
# whole (only their order may differ), and each scenario on the SQLite file of its worker slot
# ({travailleur}), where -j 1 put them all on the first.
echec=0
traces() { for i in 1 2 3 4; do printf '%s:' "$i"; sqlite3 "base_$i.db" 'select scenario from trace order by 1' | tr '\n' ' '; echo; done; }
[ "$(traces)" = "$(printf '1:a b c \n2:\n3:\n4:\n')" ] || { echo "-j 1 : traces $(traces)"; echec=1; }
[ -e recettes/sous/d.LOG ] && { echo "le sous-dossier a ete lu"; echec=1; }
# The blocks of a console, each on one line (its blank lines left out), sorted.
blocs() {
  masquer "$1" | awk '/^Campagne :/ { exit } /^=====/ && b != "" { print b; b = "" } NF { b = b $0 "|" } END { if (b != "") print b }' | sort
}
resume() { masquer "$1" | sed -n '/^Campagne :/,$p'; }
for log in recettes/*.LOG; do masquer "$log" > "$log.j1"; rm "$log"; done
for i in 1 2 3 4; do rm base_$i.db; sqlite3 base_$i.db < base_$i.sql; done
"$VARNOK" -j 4 --code-retour recettes/ > console.j4 2>&1
code=$?
fins_de_ligne_lf console.j4 recettes/*.LOG
[ $code = 2 ] || { echo "-j 4 : code $code"; echec=1; }
[ "$(traces)" = "$(printf '1:a \n2:b \n3:c \n4:\n')" ] || { echo "-j 4 : traces $(traces)"; echec=1; }
diff <(blocs sortie.console) <(blocs console.j4) || echec=1
diff <(resume sortie.console) <(resume console.j4) || echec=1
for log in recettes/*.LOG; do diff "$log.j1" <(masquer "$log") || echec=1; done
exit $echec
