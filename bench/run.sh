#!/usr/bin/env bash
# Benchmarks of varnok: the same scenarios run by varnok, by the cost floor (varnok_plancher)
# and by the sqlite3 shell, interleaved, as medians and ratios; time per test and peak memory
# as the scenario grows; start-up time; and, when the Oracle client double is built, the
# server round trips per query and per statement. bench/README.md explains every column.
#
# Usage: bench/run.sh [-r ROUNDS] [--rapide] [PART...]
#   -r ROUNDS   runs of each tool per measure (default 7; 3 for the 1,000,000-test scenario)
#   --rapide    smaller scenarios (10,000 tests in place of 100,000, growth up to 100,000;
#               1,000 through the relay in place of 10,000)
#   PART        cote (side by side), croissance (growth), demarrage (start-up), instructions
#               (instructions counted by callgrind, whatever the machine's load), oracle,
#               variables (many distinct variables), postgres (varnok, psql and pg_prove on a
#               throwaway cluster), lignes (the peak memory of a whole-result query of a million
#               rows against three expected ones), campagne (a campaign of 40 scenarios of 2,500
#               tests under -j 1, 4 and 8, and the same scenarios as a shell loop of single runs),
#               limite (varnok against the physical limit, varnok_limite: wall time,
#               instructions and the same bytes), distant (varnok, psql and pg_prove through
#               the delay relay at 1 ms and 10 ms round trips); all eleven when none is named
# The Oracle rows need the client double of tests/oracle (libclntsh.so over SQLite, which counts
# round trips); without it they are skipped with a message. The PostgreSQL rows need a server
# that tests/postgres/grappe.sh can start, pg_prove and pgTAP; without them they are skipped.
# Environment: VARNOK_BUILD_BANC, the Release build folder (default build-bench, configured and
# built here); VARNOK_BANC_TRAVAIL, the work folder (default a fresh temporary one, removed at the end).
set -eu
cd "$(dirname "$0")/.."
racine=$(pwd)

tours=7
n_principal=100000
n_distant=10000
tailles=(1000 10000 100000 1000000)
parties=""
while [ $# -gt 0 ]; do
  case "$1" in
    -r) tours=$2; shift 2 ;;
    --rapide) n_principal=10000; n_distant=1000; tailles=(1000 10000 100000); shift ;;
    cote | croissance | demarrage | instructions | oracle | variables | postgres | lignes | campagne | limite | distant) parties+="$1 "; shift ;;
    *) echo "usage: bench/run.sh [-r ROUNDS] [--rapide] [cote|croissance|demarrage|instructions|oracle|variables|postgres|lignes|campagne|limite|distant]..." >&2
      exit 2 ;;
  esac
done

# Tools: hyperfine times each run, GNU time gives its peak memory, valgrind counts instructions,
# the sqlite3 shell is the user's alternative.
manquants=()
command -v hyperfine > /dev/null || manquants+=(hyperfine)
command -v valgrind > /dev/null || manquants+=(valgrind)
[ -x /usr/bin/time ] || manquants+=(time)
command -v sqlite3 > /dev/null || manquants+=(sqlite3)
if [ ${#manquants[@]} -gt 0 ]; then
  sudo=""
  [ "$(id -u)" -ne 0 ] && sudo=sudo
  $sudo apt-get update -q
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q "${manquants[@]}"
fi

build=${VARNOK_BUILD_BANC:-$racine/build-bench}
# construire TARGET...: builds quietly, showing the compiler's output only when the build fails.
construire() {
  cmake --build "$build" -j "$(nproc)" --target "$@" > "$build/banc-construction.txt" 2>&1 ||
    { cat "$build/banc-construction.txt" >&2; exit 1; }
}
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release > /dev/null
construire varnok varnok_generer varnok_plancher varnok_lignes varnok_limite varnok_relais
double=""
if cmake --build "$build" --target help 2> /dev/null | grep client_oracle_double > /dev/null; then
  construire client_oracle_double
  double=$(dirname "$(find "$build/tests/oracle" -maxdepth 1 -name 'libclntsh.so*' | head -1)")
fi
varnok=$build/varnok
generer=$build/bench/varnok_generer
plancher=$build/bench/varnok_plancher
limite_bin=$build/bench/varnok_limite
lignes_bin=$build/bench/varnok_lignes
relais_bin=$build/bench/varnok_relais

# The throwaway PostgreSQL cluster of the postgres part, stopped whatever ends the script, and
# the delay relay of the distant part (which ends by itself all the same).
grappe=""
relais_pid=""
finir() {
  [ -n "$relais_pid" ] && kill "$relais_pid" 2> /dev/null
  [ -n "$grappe" ] && bash tests/postgres/grappe.sh arreter "$grappe" > /dev/null 2>&1
  [ -n "${VARNOK_BANC_TRAVAIL:-}" ] || rm -rf "$travail"
}
if [ -n "${VARNOK_BANC_TRAVAIL:-}" ]; then
  travail=$VARNOK_BANC_TRAVAIL
  mkdir -p "$travail"
else
  travail=$(mktemp -d)
fi
trap finir EXIT
export LC_ALL=C

# commande OUTIL BASE: the command line of one tool on the scenario of the current folder.
commande() {
  case "$1" in
    varnok) printf '%q banc.sce' "$varnok" ;;
    plancher) printf '%q %q banc.sce' "$plancher" "$2" ;;
    limite) printf '%q %q banc.sce' "$limite_bin" "$2" ;;  # the physical limit
    shell) printf 'sqlite3 -batch %q %q' "$2" ".read banc_simple.sql" ;;  # the same queries alone
    shell-sql) printf 'sqlite3 -batch %q %q' "$2" ".read banc.sql" ;;    # verdicts computed in SQL
    oracle | sqlite | postgres) printf '%q banc.sce' "$varnok" ;;  # the Oracle set, on either engine; PostgreSQL
    psql) printf '%q -X -q -h %q -p %q -U varnok -d varnok -f banc_psql.sql' "$PG_PSQL" "$PG_HOTE" "$PG_PORT" ;;
    pg_prove) printf 'pg_prove -h %q -p %q -U varnok -d varnok banc_pgtap.sql' "$PG_HOTE" "$PG_PORT" ;;
    rapports) printf '%q --junit banc.xml --tap banc.tap banc.sce' "$varnok" ;;  # both CI reports
  esac
}

# The folder a tool runs in: the Oracle set keeps its SQLite twin in a subfolder, with its own
# varnok.ini.
ici() { if [ "$1" = sqlite ]; then echo "$2/sqlite"; else echo "$2"; fi; }

# mesurer OUTIL DOSSIER BASE: the wall time of one run in DOSSIER, in seconds, measured by
# hyperfine without a shell. The log and the reports of the previous run are removed first, so
# every run writes fresh files; the console goes to a file, as the log does.
mesurer() {
  local outil=$1 dossier=$(ici "$1" "$2") base=$3 ignorer=()
  # pg_prove ends in failure when a check fails, as one in fifty does by design.
  [ "$outil" = pg_prove ] && ignorer=(--ignore-failure)
  (cd "$dossier" && hyperfine -N "${ignorer[@]}" --runs 1 --style none --output ./sortie.txt \
    --prepare "rm -f banc.LOG banc.xml banc.tap" --export-csv temps.csv "$(commande "$outil" "$base")" \
    > hyperfine.txt 2>&1) ||
    { cat "$dossier/hyperfine.txt" >&2; exit 1; }
  awk -F, 'NR == 2 { print $(NF - 6) }' "$dossier/temps.csv"
}

# pic_memoire OUTIL DOSSIER BASE: the peak resident memory of one run, in kilobytes.
pic_memoire() {
  local outil=$1 dossier=$(ici "$1" "$2") base=$3
  (cd "$dossier" && rm -f banc.LOG banc.xml banc.tap &&
    { eval "/usr/bin/time -f %M -o memoire.txt $(commande "$outil" "$base") > sortie.txt" || [ "$outil" = pg_prove ]; })
  tail -1 "$dossier/memoire.txt"
}

mediane() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# serie DOSSIER BASE ROUNDS OUTIL...: every tool once per round, the order turning from one
# round to the next; leaves the times in $DOSSIER/temps.OUTIL and the peak in $DOSSIER/pic.OUTIL.
serie() {
  local dossier=$1 base=$2 n=$3
  shift 3
  local outils=("$@") tour i outil
  for outil in "${outils[@]}"; do
    : > "$dossier/temps.$outil"
    pic_memoire "$outil" "$dossier" "$base" > "$dossier/pic.$outil"
  done
  for ((tour = 0; tour < n; tour++)); do
    for ((i = 0; i < ${#outils[@]}; i++)); do
      outil=${outils[$(((i + tour) % ${#outils[@]}))]}
      mesurer "$outil" "$dossier" "$base" >> "$dossier/temps.$outil"
    done
  done
}

temps() { mediane < "$1/temps.$2"; }
pic() { cat "$1/pic.$2"; }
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

banc_cote() {
  echo
  echo "== Side by side, $n_principal tests =="
  printf "%-8s %-9s %11s %12s %13s %11s\n" set tool "median (s)" "varnok/tool" "us per test" "peak (KB)"
  local ensemble dossier base t t_varnok outil
  for ensemble in memoire fichier; do
    dossier=$(preparer "$ensemble" "$n_principal")
    base=:memory:
    [ "$ensemble" = fichier ] && base=banc.db
    local outils=(varnok plancher shell shell-sql)
    [ "$ensemble" = memoire ] && outils+=(rapports)
    serie "$dossier" "$base" "$tours" "${outils[@]}"
    t_varnok=$(temps "$dossier" varnok)
    for outil in varnok plancher shell shell-sql; do
      t=$(temps "$dossier" "$outil")
      printf "%-8s %-9s %11.4f %12s %13.2f %11s\n" "$ensemble" "$outil" "$t" "$(ratio "$t_varnok" "$t")" \
        "$(awk -v t="$t" -v n="$n_principal" 'BEGIN { print t * 1e6 / n }')" "$(pic "$dossier" "$outil")"
    done
    if [ "$ensemble" = memoire ]; then
      # Both runs of a round are next to each other in time: the median of the rounds' ratios
      # moves less with the machine's load than the ratio of the medians.
      t=$(temps "$dossier" rapports)
      printf "%-8s %-9s %11.4f %12s %13.2f %11s   (--junit and --tap: reports/varnok %s, by round %s)\n" \
        "$ensemble" rapports "$t" "$(ratio "$t_varnok" "$t")" \
        "$(awk -v t="$t" -v n="$n_principal" 'BEGIN { print t * 1e6 / n }')" "$(pic "$dossier" rapports)" \
        "$(ratio "$t" "$t_varnok")" \
        "$(paste "$dossier/temps.rapports" "$dossier/temps.varnok" | awk '{ printf "%.4f\n", $1 / $2 }' | mediane)"
    fi
  done
}

banc_croissance() {
  echo
  echo "== Growth, :memory: set =="
  printf "%-8s %11s %11s %13s %11s %11s %11s\n" tests "varnok (s)" "floor (s)" "varnok/floor" \
    "varnok us" "floor us" "peak (KB)"
  local n dossier r tv tp
  for n in "${tailles[@]}"; do
    dossier=$(preparer memoire "$n")
    r=$tours
    [ "$n" -ge 1000000 ] && [ "$r" -gt 3 ] && r=3
    serie "$dossier" :memory: "$r" varnok plancher
    tv=$(temps "$dossier" varnok)
    tp=$(temps "$dossier" plancher)
    printf "%-8s %11.4f %11.4f %13s %11.2f %11.2f %11s\n" "$n" "$tv" "$tp" "$(ratio "$tv" "$tp")" \
      "$(awk -v t="$tv" -v n="$n" 'BEGIN { print t * 1e6 / n }')" \
      "$(awk -v t="$tp" -v n="$n" 'BEGIN { print t * 1e6 / n }')" "$(pic "$dossier" varnok)"
  done
  # The largest scenario again with both CI reports: memory must not grow with the tests.
  n=${tailles[-1]}
  dossier=$(preparer memoire "$n")
  pic_memoire rapports "$dossier" :memory: > "$dossier/pic.rapports"
  printf "%-8s %11s %11s %13s %11s %11s %11s   (--junit and --tap)\n" "$n" - - - - - "$(pic "$dossier" rapports)"
}

banc_demarrage() {
  echo
  echo "== Start-up: whole runs of a scenario of one SQLX on :memory:, 8 rounds of 25 runs, median of the round medians =="
  local dossier=$travail/demarrage
  mkdir -p "$dossier"
  "$generer" memoire 1 "$dossier"
  printf 'SQLX select 1\n' > "$dossier/banc.sce"
  local -a commandes=("$(commande varnok :memory:)" "$(commande plancher :memory:)" "sqlite3 -batch :memory: 'select 1'")
  local noms=(varnok floor shell) tour i j
  for i in 0 1 2; do : > "$dossier/demarrage.${noms[$i]}"; done
  # The tools take turns, in an order that turns from one round to the next.
  for ((tour = 0; tour < 8; tour++)); do
    for ((j = 0; j < 3; j++)); do
      i=$(((j + tour) % 3))
      (cd "$dossier" && hyperfine -N --warmup 3 --runs 25 --style none --output ./sortie.txt \
        --export-csv demarrage.csv "${commandes[$i]}" > hyperfine.txt 2>&1) || { cat "$dossier/hyperfine.txt" >&2; exit 1; }
      awk -F, 'NR == 2 { print $(NF - 4) }' "$dossier/demarrage.csv" >> "$dossier/demarrage.${noms[$i]}"
    done
  done
  local t_floor
  t_floor=$(mediane < "$dossier/demarrage.floor")
  for i in 0 1 2; do
    t=$(mediane < "$dossier/demarrage.${noms[$i]}")
    printf "%-8s %8.2f ms   tool/floor %s\n" "${noms[$i]}" "$(awk -v t="$t" 'BEGIN { print t * 1000 }')" "$(ratio "$t" "$t_floor")"
  done
}

# instructions OUTIL DOSSIER BASE: the instructions one run executes, as callgrind counts them.
instructions() {
  local outil=$1 dossier=$2 base=$3
  (cd "$dossier" && rm -f banc.LOG banc.xml banc.tap &&
    eval "valgrind --tool=callgrind --callgrind-out-file=/dev/null $(commande "$outil" "$base")" \
      > sortie.txt 2> valgrind.txt)
  sed -n 's/.*Collected : *\([0-9]*\).*/\1/p' "$dossier/valgrind.txt"
}

banc_instructions() {
  local n=10000
  echo
  echo "== Instructions, $n tests, counted by callgrind (the same on a busy machine) =="
  printf "%-8s %15s %15s %15s %15s %13s %13s\n" set varnok floor shell shell-sql varnok/floor varnok/shell
  local ensemble dossier base iv ip is iq
  for ensemble in memoire fichier; do
    dossier=$(preparer "$ensemble" "$n")
    base=:memory:
    [ "$ensemble" = fichier ] && base=banc.db
    iv=$(instructions varnok "$dossier" "$base")
    ip=$(instructions plancher "$dossier" "$base")
    is=$(instructions shell "$dossier" "$base")
    iq=$(instructions shell-sql "$dossier" "$base")
    printf "%-8s %15s %15s %15s %15s %13s %13s\n" "$ensemble" "$iv" "$ip" "$is" "$iq" "$(ratio "$iv" "$ip")" \
      "$(ratio "$iv" "$is")"
  done
  local ir
  dossier=$(preparer memoire "$n")
  ir=$(instructions rapports "$dossier" :memory:)
  iv=$(instructions varnok "$dossier" :memory:)
  printf "memoire with --junit and --tap: %s instructions, %s times the plain run's\n" "$ir" "$(ratio "$ir" "$iv")"
}

banc_oracle() {
  local n=10000
  echo
  echo "== Oracle engine on the client double, $n tests =="
  if [ -z "$double" ]; then
    echo "skipped: no client double (tests/oracle) in this tree"
    return
  fi
  local dossier=$travail/oracle
  mkdir -p "$dossier/sqlite"
  "$generer" oracle "$n" "$dossier"
  cp "$dossier/banc.db" "$dossier/banc.sce" "$dossier/sqlite/"
  printf '[config]\nconnexion_BDD=/@sqlite:banc.db\n' > "$dossier/sqlite/varnok.ini"
  export LD_LIBRARY_PATH=$double${LD_LIBRARY_PATH:+:$LD_LIBRARY_PATH}
  export DOUBLE_OCI_SERVICES=$dossier/services.txt DOUBLE_OCI_ALLERS_RETOURS=$dossier/allers_retours.txt
  # The double rewrites its counter file at each logoff: one whole run of each scenario.
  local -A allers
  local scenario
  for scenario in vide banc instructions; do
    rm -f "$dossier/allers_retours.txt" "$dossier/$scenario.LOG"
    (cd "$dossier" && "$varnok" "$scenario.sce" > "sortie.$scenario.txt")
    allers[$scenario]=$(cat "$dossier/allers_retours.txt")
  done
  local fixes=${allers[vide]} requetes=${allers[banc]} instructions=${allers[instructions]}
  (cd "$dossier/sqlite" && rm -f banc.LOG && "$varnok" banc.sce > sortie.txt)
  if diff <(grep -E ' : (OK|KO)$' "$dossier/sortie.banc.txt") <(grep -E ' : (OK|KO)$' "$dossier/sqlite/sortie.txt") \
    > /dev/null; then
    echo "verdicts: the same on both engines"
  else
    echo "verdicts: DIFFERENT on the two engines (compare $dossier/sortie.banc.txt and $dossier/sqlite/sortie.txt)"
  fi
  printf "round trips of a run with no command (logon and logoff): %s\n" "$fixes"
  printf "per one-value query: %s  (%s for %s queries)\n" \
    "$(awk -v a="$requetes" -v b="$fixes" -v n="$n" 'BEGIN { printf "%.4f", (a - b) / n }')" "$((requetes - fixes))" "$n"
  printf "per plain statement: %s  (%s for %s statements)\n" \
    "$(awk -v a="$instructions" -v b="$fixes" -v n="$n" 'BEGIN { printf "%.4f", (a - b) / n }')" \
    "$((instructions - fixes))" "$n"
  serie "$dossier" - "$tours" oracle sqlite
  local t_oracle t_sqlite
  t_oracle=$(temps "$dossier" oracle)
  t_sqlite=$(temps "$dossier" sqlite)
  printf "whole run: Oracle engine on the double %.4f s, SQLite engine on the same file %.4f s, ratio %s\n" \
    "$t_oracle" "$t_sqlite" "$(ratio "$t_oracle" "$t_sqlite")"
}

# Lookups in a large variable table: N SET lines of distinct names, then N THEO lines that each
# refer to one of them, on an empty :memory: database.
banc_variables() {
  local n=$n_principal dossier=$travail/variables-$n_principal
  echo
  echo "== Variables: $n SET of distinct names, then $n THEO {name} =="
  if [ ! -f "$dossier/banc.sce" ]; then
    mkdir -p "$dossier"
    awk -v n="$n" 'BEGIN { for (i = 1; i <= n; i++) print "SET v" i "=valeur " i
      for (i = 1; i <= n; i++) print "THEO {v" i "}" }' > "$dossier/banc.sce"
    printf '[config]\nconnexion_BDD=/@sqlite::memory:\n' > "$dossier/varnok.ini"
  fi
  serie "$dossier" :memory: "$tours" varnok
  printf "%-9s %11s %11s\n" variables "median (s)" "peak (KB)"
  printf "%-9s %11.4f %11s\n" "$n" "$(temps "$dossier" varnok)" "$(pic "$dossier" varnok)"
}

# temps_serveur OUTIL DOSSIER: the run time, in milliseconds, of the server process of one run
# of OUTIL (varnok or psql, both connected as varnok): its /proc/PID/schedstat, read every few
# milliseconds until the process ends. What the server spends, whatever else the machine runs.
temps_serveur() {
  local outil=$1 dossier=$2 postmaster pid="" dernier=0 mesure suivi
  postmaster=$(head -1 "$PG_DOSSIER/donnees/postmaster.pid")
  (cd "$dossier" && rm -f banc.LOG && eval "$(commande "$outil" -)" > sortie.txt 2>&1) &
  suivi=$!
  while [ -z "$pid" ] && kill -0 "$suivi" 2> /dev/null; do
    pid=$(pgrep -P "$postmaster" -f "postgres: varnok " | head -1)
  done
  while [ -n "$pid" ] && mesure=$(cat "/proc/$pid/schedstat" 2> /dev/null); do
    dernier=${mesure%% *}
    sleep 0.005
  done
  wait "$suivi"
  echo $((dernier / 1000000))
}

# demarrer_grappe FOLDER: starts a throwaway PostgreSQL cluster described in FOLDER/grappe.info,
# whose variables (PG_HOTE, PG_PORT, PG_PSQL...) it sets; false, with why, when it cannot.
demarrer_grappe() {
  grappe=$1/grappe.info
  if ! bash tests/postgres/grappe.sh demarrer "$grappe" > "$1/grappe.txt" 2>&1; then
    echo "skipped: $(head -1 "$1/grappe.txt")"
    grappe=""
    return 1
  fi
  # shellcheck disable=SC1090
  . "$grappe"
}

banc_postgres() {
  local n=10000
  echo
  echo "== PostgreSQL, $n tests on a throwaway cluster (tests/postgres/grappe.sh) =="
  local dossier=$travail/postgres
  mkdir -p "$dossier"
  demarrer_grappe "$dossier" || return
  local uri="postgresql:///varnok?host=$PG_HOTE&port=$PG_PORT"
  "$PG_PSQL" -X -q -h "$PG_HOTE" -p "$PG_PORT" -U postgres -d varnok -c "create extension if not exists pgtap" > /dev/null
  "$generer" postgres "$n" "$dossier" "varnok/secret@$uri"
  export PGPASSWORD=secret
  local outils=(postgres psql) t_varnok outil t
  if command -v pg_prove > /dev/null; then outils+=(pg_prove); else echo "no pg_prove here: its row is skipped"; fi
  serie "$dossier" - "$tours" "${outils[@]}"
  t_varnok=$(temps "$dossier" postgres)
  printf "%-9s %11s %12s %13s %11s\n" tool "median (s)" "varnok/tool" "us per test" "peak (KB)"
  for outil in "${outils[@]}"; do
    t=$(temps "$dossier" "$outil")
    printf "%-9s %11.4f %12s %13.2f %11s\n" "$([ "$outil" = postgres ] && echo varnok || echo "$outil")" "$t" \
      "$(ratio "$t_varnok" "$t")" "$(awk -v t="$t" -v n="$n" 'BEGIN { print t * 1e6 / n }')" "$(pic "$dossier" "$outil")"
  done
  # The server's own time, 5 runs of each in turns, medians.
  local tour
  for outil in postgres psql; do : > "$dossier/serveur.$outil"; done
  for ((tour = 0; tour < 5; tour++)); do
    for outil in postgres psql; do temps_serveur "$outil" "$dossier" >> "$dossier/serveur.$outil"; done
  done
  printf "server process time (ms): varnok %s, psql %s, varnok/psql %s\n" "$(mediane < "$dossier/serveur.postgres")" \
    "$(mediane < "$dossier/serveur.psql")" "$(ratio "$(mediane < "$dossier/serveur.postgres")" "$(mediane < "$dossier/serveur.psql")")"
  # Peak memory of a run whose one query returns a million rows, beside one of a single row.
  local grand=$dossier/grand lignes
  mkdir -p "$grand"
  cp "$dossier/varnok.ini" "$grand/"
  for lignes in 1 1000000; do
    printf 'THEO 1\nSQLI select i from generate_series(1, %s) i\nASSERT=\n' "$lignes" > "$grand/banc.sce"
    printf "peak memory, one query of %s rows: %s KB\n" "$lignes" "$(pic_memoire postgres "$grand" -)"
  done
  pics_lignes PostgreSQL "varnok/secret@$uri"
  bash tests/postgres/grappe.sh arreter "$grappe" > /dev/null 2>&1
  grappe=""
}

# pics_lignes ENGINE CONNECTION: the peak memory of varnok_lignes, a whole-result query compared
# in order with three expected rows, for a query of 3 rows and one of a million; the first must
# hold as much as the second. The million rows are all fetched (they are counted as surplus).
pics_lignes() {
  local moteur=$1 chaine=$2 n pic
  for n in 3 1000000; do
    pic=$( (cd "$travail" && /usr/bin/time -f %M -o lignes.memoire "$lignes_bin" "$chaine" "$n" > lignes.sortie) &&
      tail -1 "$travail/lignes.memoire") || { echo "$moteur: varnok_lignes failed: $(cat "$travail/lignes.sortie")"; return; }
    printf "%-10s %9s rows: peak %7s KB  %s\n" "$moteur" "$n" "$pic" "$(cat "$travail/lignes.sortie")"
  done
}

banc_lignes() {
  echo
  echo "== Whole-result query: 3 rows, then 1,000,000, against 3 expected rows (peak memory) =="
  pics_lignes SQLite "/@sqlite::memory:"
  if [ -z "$double" ]; then
    echo "Oracle: skipped, no client double (tests/oracle) in this tree"
  else
    echo "BANC banc.db banc banc" > "$travail/lignes-services.txt"
    DOUBLE_OCI_SERVICES=$travail/lignes-services.txt LD_LIBRARY_PATH=$double${LD_LIBRARY_PATH:+:$LD_LIBRARY_PATH} \
      pics_lignes Oracle "banc/banc@BANC"
  fi
  echo "PostgreSQL: in the postgres part, on its throwaway cluster"
}

# A campaign of NB_CAMPAGNE scenarios of N_CAMPAGNE tests (the memoire set), each on a SQLite
# file that no other running scenario uses: connexion_BDD names banc_{travailleur}.db, one file
# per worker slot (a scenario cannot pick a file of its own: the configuration is the campaign's,
# and the session's transaction, open from the connection on, forbids an ATTACH). Each scenario
# creates and fills its table in that transaction, which its end rolls back, so the next one on
# the file starts from an empty database. The same 40 runs four ways, in turns: a shell loop of
# single runs (all on banc_1.db, as outside a campaign), and the campaign under -j 1, 4 and 8.
NB_CAMPAGNE=40
N_CAMPAGNE=2500
preparer_campagne() {
  local dossier=$travail/campagne i
  [ -f "$dossier/scenarios/s$NB_CAMPAGNE.sce" ] && return
  mkdir -p "$dossier/modele" "$dossier/scenarios"
  "$generer" memoire "$N_CAMPAGNE" "$dossier/modele"
  sed -e 's#^connexion_BDD=.*#connexion_BDD=/@sqlite:banc_{travailleur}.db#' "$dossier/modele/varnok.ini" \
    > "$dossier/varnok.ini"
  for i in $(seq 1 8); do : > "$dossier/banc_$i.db"; done
  for i in $(seq -w 1 "$NB_CAMPAGNE"); do cp "$dossier/modele/banc.sce" "$dossier/scenarios/s$i.sce"; done
}

# commande_campagne WAY: the command line of one way of running the 40 scenarios.
commande_campagne() {
  case "$1" in
    boucle) printf 'bash -c %q %q' 'for f in scenarios/*.sce; do "$0" "$f" || exit 1; done' "$varnok" ;;
    j*) printf '%q -j %s scenarios/' "$varnok" "${1#j}" ;;
  esac
}

banc_campagne() {
  local dossier=$travail/campagne facons=(boucle j1 j4 j8) tour i facon
  echo
  echo "== Campaign: $NB_CAMPAGNE scenarios of $N_CAMPAGNE tests, each on a SQLite file of its worker slot =="
  echo "machine: $(nproc) cores, load average before the part: $(uptime | sed 's/.*load average: //')"
  preparer_campagne
  for facon in "${facons[@]}"; do : > "$dossier/temps.$facon"; done
  for ((tour = 0; tour < tours; tour++)); do
    for ((i = 0; i < ${#facons[@]}; i++)); do
      facon=${facons[$(((i + tour) % ${#facons[@]}))]}
      (cd "$dossier" && hyperfine -N --runs 1 --style none --output ./sortie.txt \
        --prepare "sh -c 'rm -f scenarios/*.LOG'" --export-csv temps.csv \
        "$(commande_campagne "$facon")" > hyperfine.txt 2>&1) || { cat "$dossier/hyperfine.txt" >&2; exit 1; }
      awk -F, 'NR == 2 { print $(NF - 6) }' "$dossier/temps.csv" >> "$dossier/temps.$facon"
    done
  done
  # The runs measured must have run every test: one more run under -j 8, its summary checked.
  (cd "$dossier" && rm -f scenarios/*.LOG && eval "$(commande_campagne j8)" > verification.txt)
  grep -a -q "^nb tests : $((NB_CAMPAGNE * N_CAMPAGNE)),    dont KO : $((NB_CAMPAGNE * N_CAMPAGNE / 50)) " \
    "$dossier/verification.txt" && ! grep -a -q "^erreur" "$dossier"/scenarios/*.LOG ||
    echo "warning: the campaign did not run every test as expected (see $dossier/verification.txt)"
  local t_boucle t_j1
  t_boucle=$(temps "$dossier" boucle)
  t_j1=$(temps "$dossier" j1)
  printf "%-13s %11s %12s %15s\n" way "median (s)" "-j 1/way" "ms per scenario"
  for facon in "${facons[@]}"; do
    local t
    t=$(temps "$dossier" "$facon")
    printf "%-13s %11.4f %12s %15.2f\n" "$([ "$facon" = boucle ] && echo "shell loop" || echo "campaign -${facon:0:1} ${facon:1}")" \
      "$t" "$(ratio "$t_j1" "$t")" "$(awk -v t="$t" -v n="$NB_CAMPAGNE" 'BEGIN { print t * 1000 / n }')"
  done
  # The two are next to each other in each round: the median of the rounds' differences.
  printf "campaign overhead per scenario against the shell loop: %.2f ms (medians), %.2f ms (by round)\n" \
    "$(awk -v a="$t_j1" -v b="$t_boucle" -v n="$NB_CAMPAGNE" 'BEGIN { print (a - b) * 1000 / n }')" \
    "$(paste "$dossier/temps.j1" "$dossier/temps.boucle" | awk -v n="$NB_CAMPAGNE" '{ printf "%.4f\n", ($1 - $2) * 1000 / n }' | mediane)"
  echo "load average after the part: $(uptime | sed 's/.*load average: //')"
}

# masquer: a console or a log with its dates and durations masked, the rest byte for byte.
masquer() { sed -E 's#[0-9]{2}/[0-9]{2}/[0-9]{4} [0-9:]{8}#DATE#; s#[0-9]+\.[0-9]+ secondes#N secondes#' "$1"; }

# varnok against the physical limit (varnok_limite) on the memoire set: the wall time in turns,
# the instructions (callgrind), and the same console and log bytes, dates and durations masked.
banc_limite() {
  local n=$n_principal dossier
  echo
  echo "== Physical limit, memoire set, $n tests =="
  dossier=$(preparer memoire "$n")
  local outil
  for outil in varnok limite; do
    (cd "$dossier" && rm -f banc.LOG && eval "$(commande "$outil" :memory:)" > "console.$outil" && mv banc.LOG "log.$outil")
  done
  if cmp -s <(masquer "$dossier/console.varnok") <(masquer "$dossier/console.limite") &&
    cmp -s <(masquer "$dossier/log.varnok") <(masquer "$dossier/log.limite"); then
    echo "console and log: the same bytes (dates and durations masked)"
  else
    echo "console and log: DIFFERENT (compare $dossier/console.varnok and $dossier/console.limite, log.*)"
  fi
  serie "$dossier" :memory: "$tours" varnok limite
  local tv tl
  tv=$(temps "$dossier" varnok)
  tl=$(temps "$dossier" limite)
  printf "wall time: varnok %.4f s, limit %.4f s, varnok/limit %s (by round %s); peak %s KB against %s KB\n" \
    "$tv" "$tl" "$(ratio "$tv" "$tl")" \
    "$(paste "$dossier/temps.varnok" "$dossier/temps.limite" | awk '{ printf "%.4f\n", $1 / $2 }' | mediane)" \
    "$(pic "$dossier" varnok)" "$(pic "$dossier" limite)"
  local iv il
  iv=$(instructions varnok "$dossier" :memory:)
  il=$(instructions limite "$dossier" :memory:)
  printf "instructions: varnok %s, limit %s, varnok/limit %s\n" "$iv" "$il" "$(ratio "$iv" "$il")"
}

# relayer ALLER_US SOCKET: starts the delay relay towards the cluster's socket, each direction
# held ALLER_US microseconds; sets relais_port, and relais_comptes (one line a connection ended).
relayer() {
  relais_comptes=$travail/distant/relais-$1.comptes
  : > "$relais_comptes"
  # The port file of the relay before, gone before this one writes its own.
  rm -f "$travail/distant/relais.port"
  "$relais_bin" "$2" "$1" 3600 "$relais_comptes" > "$travail/distant/relais.port" \
    2> "$travail/distant/relais.erreurs" &
  relais_pid=$!
  relais_port=""
  while [ -z "$relais_port" ]; do
    sleep 0.05
    relais_port=$(head -1 "$travail/distant/relais.port" 2> /dev/null)
  done
}

# allers_retours N: the round trips of the connection the relay carried after the first N, once
# it has ended (pg_prove's psql may end a moment after it).
allers_retours() {
  local n=0
  while [ $n -lt 100 ] && [ "$(wc -l < "$relais_comptes")" -le "$1" ]; do sleep 0.05; n=$((n + 1)); done
  sed -n "$(($1 + 1))p" "$relais_comptes" | awk '{ print $2 }'
}

verdicts() { grep -a -E ' : (OK|KO|NON EFFECTUE)$|^nb tests : ' "$1"; }

banc_distant() {
  local n=$n_distant
  echo
  echo "== Distant: $n tests through the delay relay (bench/relais.cpp), varnok against psql and pg_prove =="
  local dossier=$travail/distant
  mkdir -p "$dossier"
  demarrer_grappe "$dossier" || return
  local socket_hote=$PG_HOTE socket_port=$PG_PORT outils=(postgres psql)
  if command -v pg_prove > /dev/null &&
    "$PG_PSQL" -X -q -h "$PG_HOTE" -p "$PG_PORT" -U postgres -d varnok -c "create extension if not exists pgtap" > /dev/null 2>&1; then
    outils+=(pg_prove)
  else
    echo "no pg_prove or pgTAP here (libtap-parser-sourcehandler-pgtap-perl, postgresql-NN-pgtap): its rows are skipped"
  fi
  export PGPASSWORD=secret
  "$generer" postgres "$n" "$dossier" "varnok/secret@postgresql:///varnok?host=$PG_HOTE&port=$PG_PORT"
  # The verdicts of a run on the local socket, which the runs through the relay must repeat.
  (cd "$dossier" && "$varnok" banc.sce > /dev/null) && verdicts "$dossier/banc.LOG" > "$dossier/verdicts.local"
  echo "load before: $(cut -d' ' -f1-3 /proc/loadavg)"
  printf "%-11s %-9s %11s %12s %12s\n" "round trip" tool "median (s)" "varnok/tool" "round trips"
  local aller libelle runs outil tour t t_varnok i avant
  for aller in 0 500 5000; do
    case $aller in 0) libelle=local; runs=$tours ;; 500) libelle="1 ms"; runs=$(( tours < 3 ? tours : 3 )) ;;
      *) libelle="10 ms"; runs=1 ;; esac
    if [ "$aller" = 0 ]; then
      PG_HOTE=$socket_hote PG_PORT=$socket_port
      sed -i -E "s#^connexion_BDD=.*#connexion_BDD=varnok/secret@postgresql:///varnok?host=$socket_hote\&port=$socket_port#" "$dossier/varnok.ini"
    else
      relayer "$aller" "$socket_hote/.s.PGSQL.$socket_port"
      PG_HOTE=127.0.0.1 PG_PORT=$relais_port
      sed -i -E "s#^connexion_BDD=.*#connexion_BDD=varnok/secret@postgresql://127.0.0.1:$relais_port/varnok#" "$dossier/varnok.ini"
    fi
    for outil in "${outils[@]}"; do : > "$dossier/temps.$outil"; done
    for ((tour = 0; tour < runs; tour++)); do
      for ((i = 0; i < ${#outils[@]}; i++)); do
        outil=${outils[$(((i + tour) % ${#outils[@]}))]}
        avant=0
        [ "$aller" != 0 ] && avant=$(wc -l < "$relais_comptes")
        mesurer "$outil" "$dossier" - >> "$dossier/temps.$outil"
        [ "$aller" != 0 ] && allers_retours "$avant" > "$dossier/allers.$outil"
        if [ "$outil" = postgres ] && ! diff -q "$dossier/verdicts.local" <(verdicts "$dossier/banc.LOG") > /dev/null; then
          echo "$libelle: the verdict lines of varnok differ from those of its run on the local socket"
        fi
      done
    done
    t_varnok=$(temps "$dossier" postgres)
    for outil in "${outils[@]}"; do
      t=$(temps "$dossier" "$outil")
      # Four decimals: through the relay the ratios are hundredths and thousandths.
      printf "%-11s %-9s %11.4f %12s %12s\n" "$libelle" "$([ "$outil" = postgres ] && echo varnok || echo "$outil")" "$t" \
        "$(awk -v a="$t_varnok" -v b="$t" 'BEGIN { printf "%.4f", a / b }')" \
        "$([ "$aller" = 0 ] && echo - || cat "$dossier/allers.$outil")"
    done
    if [ "$aller" != 0 ]; then
      kill "$relais_pid" 2> /dev/null
      wait "$relais_pid" 2> /dev/null || true
      relais_pid=""
    fi
  done
  PG_HOTE=$socket_hote PG_PORT=$socket_port
  echo "verdict lines through the relay: compared with the local run ($(wc -l < "$dossier/verdicts.local") lines)"
  echo "load after: $(cut -d' ' -f1-3 /proc/loadavg)"
  bash tests/postgres/grappe.sh arreter "$grappe" > /dev/null 2>&1
  grappe=""
}

[ -f "$travail/banc.db" ] || "$generer" base "$travail/banc.db"
[ -n "$parties" ] || parties="cote croissance demarrage instructions oracle variables postgres lignes campagne limite distant"
echo "varnok benchmarks: $(nproc) cores, $tours rounds per measure, medians of wall time"
for partie in $parties; do "banc_$partie"; done
