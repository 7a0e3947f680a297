# Both reports of a scenario with every kind of outcome, and the same run without options,
# whose console and log must not differ by a byte.
source "$CAS/../../rapports.sh"
echec=0
valider_junit r.xml || echec=1
verifier_tap r.tap 2 6 1 || echec=1

suite=/testsuites/testsuite
egal "comptes JUnit (tests failures errors skipped)" "9 4 2 1" \
  "$(junit "$suite/@tests" r.xml) $(junit "$suite/@failures" r.xml) $(junit "$suite/@errors" r.xml) $(junit "$suite/@skipped" r.xml)" || echec=1
cas() { printf '%s/testcase[%s]' "$suite" "$1"; }
# The failing statement before the first ID is a test named after the scenario file.
egal "test avant le premier ID" "recette" "$(junit "$(cas 1)/@name" r.xml)" || echec=1
egal "son erreur" "ligne 2 : insert into absente values (1)
CODE 1, MSG no such table: absente" "$(junit "$(cas 1)/error" r.xml)" || echec=1
egal "THEME comme classname" "Cas & <speciaux>" "$(junit "$(cas 2)/@classname" r.xml)" || echec=1
# Windows-1252 accents become UTF-8; the special characters come back whole.
egal "nom avec accents et caracteres speciaux" "R02 - un KO \"guillemets\" & <chevrons> $(printf '\xC3\xA9t\xC3\xA9')" \
  "$(junit "$(cas 3)/@name" r.xml)" || echec=1
egal "message d'un KO" "theo 5, reel 7" "$(junit "$(cas 3)/failure/@message" r.xml)" || echec=1
egal "NON EFFECTUE en echec" "NON EFFECTUE|NON EFFECTUE, ligne 16 : ASSERT?" \
  "$(junit "$(cas 4)/failure/@type" r.xml)|$(junit "$(cas 4)/failure/@message" r.xml)" || echec=1
egal "erreur attendue jugee OK : reussi" "0" "$(junit "count($(cas 5)/*[name() != 'system-out'])" r.xml)" || echec=1
egal "instruction en echec non jugee" "ligne 24 : insert into absente values (1)
CODE 1, MSG no such table: absente" "$(junit "$(cas 6)/error" r.xml)" || echec=1
egal "message de l'erreur, avec la reponse du moteur" \
  "ligne 24 : insert into absente values (1) (CODE 1, MSG no such table: absente)" \
  "$(junit "$(cas 6)/error/@message" r.xml)" || echec=1
egal "ASERT= mal ecrit" "aucune assertion" "$(junit "$(cas 7)/skipped/@message" r.xml)" || echec=1
egal "KO apres une instruction en echec" "theo x, reel y (CODE 1, MSG no such table: absente)" \
  "$(junit "$(cas 8)/failure" r.xml)" || echec=1
# The THEME line before R07's ID belongs to R07, not to R06.
egal "console de R06, qui n'affiche rien" "0" "$(junit "count($(cas 7)/system-out)" r.xml)" || echec=1
egal "console du test" "$(printf '>> Deuxieme theme\nerreur d'"'"'execution : ligne 34, TEST R07 - sqlX insert into absente values (2)
ERREUR ORACLE >> CODE 1, MSG no such table: absente
R07    - KO apres une instruction en echec (theo x, reel y)                                          : KO
\xC3\xA9cho & <b>')" "$(junit "$(cas 8)/system-out" r.xml)" || echec=1
# A control character and a zero byte of a value: U+FFFD each in XML, escaped in YAML.
egal "octets hors XML" "theo a, reel a$(printf '\xEF\xBF\xBD\xEF\xBF\xBD')b" "$(junit "$(cas 9)/failure" r.xml)" || echec=1
grep -q -F -x '  reel: "a\x01\x00b"' r.tap || { echo "TAP : reel de R08 mal ecrit"; echec=1; }
grep -q -F -x 'not ok 9 - R08 - \# diese et \\ barre' r.tap || { echo "TAP : ligne de R08 mal ecrite"; echec=1; }
grep -q -F -x 'ok 7 - R06 - aucune assertion (ASERT= mal ecrit) # SKIP aucune assertion' r.tap ||
  { echo "TAP : R06 devrait etre saute"; echec=1; }
[ "$(grep -c '^  duree_ms: [0-9]*$' r.tap)" = 9 ] || { echo "TAP : une duree manque"; echec=1; }

# The same run without options prints and logs the same.
mkdir sans_options && cp recette.sce varnok.ini sans_options/
(cd sans_options && "$VARNOK" recette.sce > sortie.console 2>&1) || { echo "run sans options : code $?"; echec=1; }
fins_de_ligne_lf sans_options/sortie.console sans_options/recette.LOG
diff -u <(masquer sans_options/sortie.console) <(masquer sortie.console) || echec=1
diff -u <(masquer sans_options/recette.LOG) <(masquer recette.LOG) || echec=1
exit $echec
