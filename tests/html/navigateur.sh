# Sourced by the browser checks (lancer.sh, run.sh): finds the browser and Node.js, exiting 77,
# the check skipped, when one is missing; verifier_page then checks a page's markup with HTML
# Tidy (when installed) and opens it in headless Chromium through navigateur.js.
# Its folder, taken now: the check may change folders before it calls verifier_page.
dossier_navigateur=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
chromium=${VARNOK_CHROMIUM:-$(command -v chromium || command -v chromium-browser || true)}
node=$(command -v node || command -v nodejs || true)
if [ -z "$chromium" ]; then
  echo "verification sautee : chromium absent (paquet Debian chromium, ou VARNOK_CHROMIUM)"
  exit 77
fi
if [ -z "$node" ]; then
  echo "verification sautee : Node.js absent"
  exit 77
fi

# verifier_page PAGE EXPECTED_JSON SCREENSHOT: Tidy's reading of PAGE's markup must be silent
# (empty elements are valid HTML: the empty cells of a row keep their column, which Tidy would
# only drop), then navigateur.js checks what PAGE shows against EXPECTED_JSON and keeps its
# SCREENSHOT. Replaces the shell.
verifier_page() {
  if command -v tidy > /dev/null; then
    local avis
    avis=$(tidy -q -e --drop-empty-elements no "$1" 2>&1) || true
    if [ -n "$avis" ]; then
      echo "$avis" | head -20
      echo "ECHEC : tidy trouve a redire au balisage de $(basename "$1")"
      exit 1
    fi
  fi
  exec "$node" "$dossier_navigateur/navigateur.js" "$chromium" "$1" "$2" "$3"
}
