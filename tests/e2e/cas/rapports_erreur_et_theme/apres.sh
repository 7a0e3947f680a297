# The JUnit error's message attribute holds the engine's answer, which is what a CI page shows;
# a THEME line goes with the test that follows it, or with none after the last test.
source "$CAS/../../rapports.sh"
echec=0
valider_junit r.xml || echec=1
verifier_tap r.tap 1 2 0 || echec=1
cas() { printf '/testsuites/testsuite/testcase[%s]' "$1"; }
egal "message de l'erreur" "ligne 5 : insert into absente values (1) (CODE 1, MSG no such table: absente)" \
  "$(junit "$(cas 2)/error/@message" r.xml)" || echec=1
# The failed statement between THEME and ID is the scenario's own test; the THEME line is E01's.
egal "console avant le premier ID" "erreur d'execution : ligne 2, TEST  - sqlX insert into absente values (0)
ERREUR ORACLE >> CODE 1, MSG no such table: absente" "$(junit "$(cas 1)/system-out" r.xml)" || echec=1
egal "console de E01" ">> Avant
erreur d'execution : ligne 5, TEST E01 - sqlX insert into absente values (1)
ERREUR ORACLE >> CODE 1, MSG no such table: absente" "$(junit "$(cas 2)/system-out" r.xml)" || echec=1
egal "console de E02" ">> Milieu
E02    - un OK (theo 1, reel 1)                                                                      : OK" \
  "$(junit "$(cas 3)/system-out" r.xml)" || echec=1
egal "classes" "recette Avant Milieu" \
  "$(junit "$(cas 1)/@classname" r.xml) $(junit "$(cas 2)/@classname" r.xml) $(junit "$(cas 3)/@classname" r.xml)" || echec=1
# The last THEME is followed by no test: its line is in no report.
if grep -q -F '&gt;&gt; Fin' r.xml || grep -q -F '>> Fin' r.tap; then
  echo "le dernier THEME est rapporte"
  echec=1
fi
grep -q -F -x '  console: ">> Avant\nerreur d'"'"'execution : ligne 5, TEST E01 - sqlX insert into absente values (1)\nERREUR ORACLE >> CODE 1, MSG no such table: absente\n"' r.tap ||
  { echo "TAP : console de E01 mal ecrite"; echec=1; }
exit $echec
