# Checks of the CI reports, sourced by the apres.sh of the golden cases that write them: the
# JUnit report against the schema CI servers check it with, the TAP report read by Perl's
# TAP::Parser (the parser prove uses), and small helpers to read values out of both.
# Needs CAS (exported by lancer.sh). Every check prints what is wrong and returns non-zero.

# The JUnit schema, kept in the shared folder beside the project (or beside its main checkout
# when this tree is a git worktree), or VARNOK_SCHEMAS; empty when none is found.
schema_junit() {
  local racine commun dossier
  racine=$(realpath "$CAS/../../../..")
  commun=$(git -C "$racine" rev-parse --path-format=absolute --git-common-dir 2> /dev/null)
  for dossier in "${VARNOK_SCHEMAS:-}" "$racine/../shared/schemas" "${commun:+$commun/../../shared/schemas}"; do
    [ -n "$dossier" ] && [ -f "$dossier/junit-10.xsd" ] && { realpath "$dossier/junit-10.xsd"; return; }
  done
}

# valider_junit FILE: well-formed XML, valid against the schema when the schema is there.
valider_junit() {
  local schema
  schema=$(schema_junit)
  if [ -n "$schema" ]; then
    xmllint --noout --schema "$schema" "$1" 2>&1 | grep -v ' validates$'
    return "${PIPESTATUS[0]}"
  fi
  xmllint --noout "$1"
}

# junit XPATH FILE: the string value of an XPath expression in the JUnit report.
junit() { xmllint --xpath "string($1)" "$2"; }

# egal LABEL EXPECTED OBTAINED
egal() {
  [ "$2" = "$3" ] && return 0
  printf '%s : attendu [%s], obtenu [%s]\n' "$1" "$2" "$3"
  return 1
}

# compter_tap FILE: "plan passed failed skipped parse_errors" as TAP::Parser reads the file,
# passed not counting the skipped tests, plan "complet" or "incomplet".
compter_tap() {
  perl -MTAP::Parser -e '
    my $p = TAP::Parser->new({ tap => do { local $/; open my $f, "<", $ARGV[0] or die; <$f> } });
    1 while $p->next;
    printf "%s %d %d %d %d\n", ($p->is_good_plan ? "complet" : "incomplet"),
      $p->passed - $p->skipped, scalar($p->failed), scalar($p->skipped), scalar($p->parse_errors);
  ' "$1"
}

# verifier_tap FILE PASSED FAILED SKIPPED: a complete, well-formed report with these counts,
# which prove also reads without a parse error.
verifier_tap() {
  egal "comptes TAP de $1 (plan, ok, not ok, skip, erreurs)" "complet $2 $3 $4 0" "$(compter_tap "$1")" || return 1
  local bilan
  bilan=$(prove --exec cat "$1" 2>&1)
  if grep -q -i 'parse error' <<< "$bilan"; then
    echo "prove signale une erreur de lecture de $1 :"
    echo "$bilan"
    return 1
  fi
}
