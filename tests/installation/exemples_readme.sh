#!/usr/bin/env bash
# Runs the README's CI examples as a CI job would, on a scenario that passes and on one that
# fails: the shell step and the GitLab job's script line must fail exactly when the run does.
# Usage: exemples_readme.sh VARNOK README
set -u
varnok=$(realpath "$1")
readme=$(realpath "$2")
export LC_ALL=C TZ=UTC
travail=$(mktemp -d)
trap 'rm -rf "$travail"' EXIT
cd "$travail" || exit 1
mkdir bin && ln -s "$varnok" bin/varnok
export PATH=$travail/bin:$PATH

# The shell step: the line after the comment "# A shell step" of a sh block; the GitLab job's
# command: its line "- varnok ...".
etape_shell=$(sed -n '/^# A shell step/{n;p;q}' "$readme")
etape_gitlab=$(sed -n 's/^    - \(varnok .*\)$/\1/p' "$readme" | head -n 1)
[ -n "$etape_shell" ] || { echo "README : exemple shell introuvable"; exit 1; }
[ -n "$etape_gitlab" ] || { echo "README : exemple GitLab introuvable"; exit 1; }

printf '[config]\nconnexion_BDD=/@sqlite:recette.db\n' > varnok.ini
: > recette.db
echec=0
for theo in 1 2; do
  printf 'ID T1\nTXT Un\nTHEO %s\nSQLI select 1\nASSERT=\n' "$theo" > recette.sce
  attendu=$([ "$theo" = 1 ] && echo 0 || echo 2)
  for etape in "$etape_shell" "$etape_gitlab"; do
    bash -c "$etape" > console 2>&1 < /dev/null
    code=$?
    [ "$etape" = "$etape_shell" ] && cp console console_shell
    if [ "$attendu" = 0 ] && [ "$code" != 0 ]; then
      echo "sur une recette verte, '$etape' sort avec $code"; echec=1
    elif [ "$attendu" != 0 ] && [ "$code" != "$attendu" ]; then
      echo "sur une recette en echec, '$etape' sort avec $code"; echec=1
    fi
  done
  for rapport in recette.xml recette.tap recette.LOG; do
    [ -f "$rapport" ] || { echo "l'exemple GitLab n'a pas laisse $rapport"; echec=1; }
  done
done
grep -q 'la recette a echoue (2)' console_shell || { echo "l'exemple shell ne dit pas le code :"; cat console_shell; echec=1; }
# The GitLab job keeps, beside the JUnit report it hands to GitLab, the TAP file and the log.
for garde in recette.tap recette.LOG; do
  grep -q "^      - $garde\$" "$readme" || { echo "l'exemple GitLab ne garde pas $garde"; echec=1; }
done
exit "$echec"
