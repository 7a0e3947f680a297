#!/usr/bin/env bash
# Benchmarks of varnok: the same scenarios run by varnok, by the cost floor (varnok_plancher)
# and by the sqlite3 shell, interleaved, as medians and ratios; time per test and peak memory
# as the scenario grows; start-up time; and, when the Oracle client double is built, the
# server round trips per query and per statement. bench/README.md explains every column.
#
# Usage: bench/run.sh [-r ROUNDS] [--rapide]
#   -r ROUNDS   runs of each tool per measure (default 7; 3 for the 1,000,000-test scenario)
#   --rapide    smaller scenarios (10,000 tests in place of 100,000, growth up to 100,000)
# Environment: VARNOK_BUILD_BANC, the Release build folder (default build-bench, configured and
# built here); VARNOK_BANC_TRAVAIL, the work folder (default a fresh temporary one, removed at the end).
set -eu
cd "$(dirname "$0")/.."
racine=$(pwd)

tours=7
n_principal=100000
tailles=(1000 10000 100000 1000000)
while [ $# -gt 0 ]; do
  case "$1" in
    -r) tours=$2; shift 2 ;;
    --rapide) n_principal=10000; tailles=(1000 10000 100000); shift ;;
    *) echo "usage: bench/run.sh [-r ROUNDS] [--rapide]" >&2; exit 2 ;;
  esac
done

# Tools: GNU time for the peak memory, the sqlite3 shell as the user's alternative.
manquants=()
[ -x /usr/bin/time ] || manquants+=(time)
command -v sqlite3 > /dev/null || manquants+=(sqlite3)
if [ ${#manquants[@]} -gt 0 ]; then
  sudo=""
  [ "$(id -u)" -ne 0 ] && sudo=sudo
  $sudo apt-get update -q
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q "${manquants[@]}"
fi

build=${VARNOK_BUILD_BANC:-$racine/build-bench}
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release > /dev/null
cmake --build "$build" -j "$(nproc)" --target varnok varnok_generer varnok_plancher > /dev/null
varnok=$build/varnok
generer=$build/bench/varnok_generer
plancher=$build/bench/varnok_plancher

if [ -n "${VARNOK_BANC_TRAVAIL:-}" ]; then
  travail=$VARNOK_BANC_TRAVAIL
  mkdir -p "$travail"
else
  travail=$(mktemp -d)
  trap 'rm -rf "$travail"' EXIT
fi
export LC_ALL=C

# mesurer OUTIL DOSSIER BASE: one run in DOSSIER; prints "seconds peak_kilobytes".
# The log of the previous run is removed first; console and log go to files, as in use.
mesurer() {
  local outil=$1 dossier=$2 base=$3 debut fin
  rm -f "$dossier/banc.LOG" "$dossier/sortie.txt"
  local commande
  case "$outil" in
    varnok) commande=("$varnok" banc.sce) ;;
    plancher) commande=("$plancher" "$base" banc.sce) ;;
    shell) commande=(sqlite3 -batch "$base") ;;
  esac
  local entree=/dev/null
  [ "$outil" = shell ] && entree=banc.sql
  debut=$EPOCHREALTIME
  (cd "$dossier" && /usr/bin/time -f %M -o memoire.txt "${commande[@]}" < "$entree" > sortie.txt)
  fin=$EPOCHREALTIME
  echo "$(awk -v a="$debut" -v b="$fin" 'BEGIN { printf "%.6f", b - a }') $(tail -1 "$dossier/memoire.txt")"
}

mediane() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# serie DOSSIER BASE ROUNDS OUTIL...: every tool once per round, the order turning from one
# round to the next; leaves the times in $DOSSIER/temps.OUTIL and peaks in $DOSSIER/pic.OUTIL.
serie() {
  local dossier=$1 base=$2 n=$3
  shift 3
  local outils=("$@") tour i
  for outil in "${outils[@]}"; do : > "$dossier/temps.$outil"; : > "$dossier/pic.$outil"; done
  for ((tour = 0; tour < n; tour++)); do
    for ((i = 0; i < ${#outils[@]}; i++)); do
      local outil=${outils[$(((i + tour) % ${#outils[@]}))]}
      read -r t m < <(mesurer "$outil" "$dossier" "$base")
      echo "$t" >> "$dossier/temps.$outil"
      echo "$m" >> "$dossier/pic.$outil"
    done
  done
}

temps() { mediane < "$1/temps.$2"; }
pic() { sort -n "$1/pic.$2" | tail -1; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }

preparer() {  # preparer ENSEMBLE N -> the folder of that scenario
  local ensemble=$1 n=$2 dossier=$travail/$1-$2
  if [ ! -f "$dossier/banc.sce" ]; then
    mkdir -p "$dossier"
    [ "$ensemble" = fichier ] && cp "$travail/banc.db" "$dossier/banc.db"
    "$generer" "$ensemble" "$n" "$dossier"
  fi
  echo "$dossier"
}

[ -f "$travail/banc.db" ] || "$generer" base "$travail/banc.db"

echo "varnok benchmarks: $(nproc) cores, $tours rounds per measure, medians of wall time"
echo
echo "== Side by side, $n_principal tests =="
printf "%-8s %-9s %11s %12s %13s %11s\n" set tool "median (s)" "varnok/tool" "us per test" "peak (KB)"
for ensemble in memoire fichier; do
  dossier=$(preparer "$ensemble" "$n_principal")
  base=:memory:
  [ "$ensemble" = fichier ] && base=banc.db
  serie "$dossier" "$base" "$tours" varnok plancher shell
  t_varnok=$(temps "$dossier" varnok)
  for outil in varnok plancher shell; do
    t=$(temps "$dossier" "$outil")
    printf "%-8s %-9s %11.4f %12s %13.2f %11s\n" "$ensemble" "$outil" "$t" "$(ratio "$t_varnok" "$t")" \
      "$(awk -v t="$t" -v n="$n_principal" 'BEGIN { print t * 1e6 / n }')" "$(pic "$dossier" "$outil")"
  done
done

echo
echo "== Growth, :memory: set =="
printf "%-8s %13s %13s %12s %15s %15s\n" tests "varnok (s)" "floor (s)" "varnok/floor" "varnok us/test" "varnok peak KB"
for n in "${tailles[@]}"; do
  dossier=$(preparer memoire "$n")
  r=$tours
  [ "$n" -ge 1000000 ] && [ "$r" -gt 3 ] && r=3
  serie "$dossier" :memory: "$r" varnok plancher
  tv=$(temps "$dossier" varnok)
  tp=$(temps "$dossier" plancher)
  printf "%-8s %13.4f %13.4f %12s %15.2f %15s\n" "$n" "$tv" "$tp" "$(ratio "$tv" "$tp")" \
    "$(awk -v t="$tv" -v n="$n" 'BEGIN { print t * 1e6 / n }')" "$(pic "$dossier" varnok)"
done

echo
echo "== Start-up: a scenario of one SQLX, 30 rounds =="
dossier=$travail/demarrage
mkdir -p "$dossier"
"$generer" memoire 1 "$dossier"
printf 'SQLX select 1\n' > "$dossier/banc.sce"
serie "$dossier" :memory: 30 varnok plancher
printf "varnok %.2f ms, floor %.2f ms (whole runs: an upper bound of the start-up)\n" \
  "$(awk -v t="$(temps "$dossier" varnok)" 'BEGIN { print t * 1000 }')" \
  "$(awk -v t="$(temps "$dossier" plancher)" 'BEGIN { print t * 1000 }')"
