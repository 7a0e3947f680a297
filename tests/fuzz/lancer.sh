#!/usr/bin/env bash
# Builds the fuzz targets (construire.sh), then runs each for a while, one target per core at a
# time, from its seed corpus and the inputs of past findings, under AddressSanitizer and
# UndefinedBehaviorSanitizer. Prints the executions of each target and their total. A target
# that crashes, hangs or breaks one of its properties leaves the input in build-fuzz/trouvailles/
# and makes the script fail: keep that input in tests/fuzz/trouvailles/<target>/ once the fault
# is fixed.
#
# Usage: tests/fuzz/lancer.sh [SECONDS_PER_TARGET]   (default 60)
set -u
cd "$(dirname "$0")/../.."
secondes=${1:-60}
mapfile -t CIBLES < <(grep -v '^#' tests/fuzz/cibles.txt)

construction=$(mktemp)
trap 'rm -f "$construction"' EXIT
tests/fuzz/construire.sh > "$construction" 2>&1 || { cat "$construction"; exit 1; }
export ASAN_OPTIONS=handle_abort=1 UBSAN_OPTIONS=print_stacktrace=1
mkdir -p build-fuzz/trouvailles

# One fuzzing run of a target, its exit status left in build-fuzz/fuzz_<target>.statut.
lancer() {
  local cible=$1
  # The working corpus grows in build-fuzz/ from one run to the next; the seeds stay as they are.
  local corpus=build-fuzz/corpus/$cible
  mkdir -p "$corpus"
  local entrees=(tests/fuzz/corpus/"$cible")
  [ -d tests/fuzz/trouvailles/"$cible" ] && entrees+=(tests/fuzz/trouvailles/"$cible")
  build-fuzz/tests/fuzz/fuzz_"$cible" -max_total_time="$secondes" -timeout=20 -rss_limit_mb=2048 \
    -print_final_stats=1 -artifact_prefix=build-fuzz/trouvailles/"$cible"- "$corpus" "${entrees[@]}" \
    > build-fuzz/fuzz_"$cible".journal 2>&1
  echo $? > build-fuzz/fuzz_"$cible".statut
}

# The targets run side by side, as many at a time as there are cores (each one uses one).
en_cours=0
for cible in "${CIBLES[@]}"; do
  rm -f build-fuzz/fuzz_"$cible".statut
  if ((en_cours >= $(nproc))); then
    wait -n
    en_cours=$((en_cours - 1))
  fi
  lancer "$cible" &
  en_cours=$((en_cours + 1))
done
wait

total=0
echec=0
for cible in "${CIBLES[@]}"; do
  journal=build-fuzz/fuzz_$cible.journal
  statut=$(cat build-fuzz/fuzz_"$cible".statut 2> /dev/null || echo absent)
  executions=$(sed -n 's/^stat::number_of_executed_units: *//p' "$journal")
  executions=${executions:-0}
  total=$((total + executions))
  echo "fuzz_$cible : $executions executions en ${secondes} s"
  if [ "$statut" != 0 ]; then
    echo "fuzz_$cible : echec (statut $statut), fin du journal $journal :"
    tail -n 40 "$journal"
    echec=1
  fi
done
echo "total : $total executions"
exit $echec
