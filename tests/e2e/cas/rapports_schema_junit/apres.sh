# The JUnit report checked against the schema of CI servers; skipped, saying so, where the
# shared folder with the schema is not beside the project. The other cases validate too when
# the schema is there.
source "$CAS/../../rapports.sh"
if [ -z "$(schema_junit)" ]; then
  echo "schema JUnit introuvable (../shared/schemas/junit-10.xsd a cote du projet, ou VARNOK_SCHEMAS) : validation sautee"
  exit 77
fi
valider_junit r.xml && egal "tests" 0 "$(junit '//testsuite/@tests' r.xml)"
