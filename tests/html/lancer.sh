#!/usr/bin/env bash
# One browser check of the HTML report: pages_html writes the page NAME into FOLDER, then
# HTML Tidy (when installed) checks its markup, and navigateur.js opens it in headless Chromium,
# checks what it shows and keeps its screenshot, FOLDER/NAME.png, for a person to look at.
#
# Usage: lancer.sh PAGES_HTML NAME FOLDER
# The browser is VARNOK_CHROMIUM, else chromium (or chromium-browser) on the PATH. Exit 77, the
# check skipped, when there is no browser or no Node.js.
set -eu
pages=$1 nom=$2 dossier=$3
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
"$pages" "$nom" "$dossier"
# The page's markup, when HTML Tidy is there: not a warning. Empty elements are valid HTML (the
# empty cells of a row keep their column), which Tidy would only drop.
if command -v tidy > /dev/null; then
  avis=$(tidy -q -e --drop-empty-elements no "$dossier/$nom.html" 2>&1) || true
  if [ -n "$avis" ]; then
    echo "$avis" | head -20
    echo "ECHEC : tidy trouve a redire au balisage de $nom.html"
    exit 1
  fi
fi
exec "$node" "$(dirname "${BASH_SOURCE[0]}")/navigateur.js" "$chromium" "$dossier/$nom.html" "$dossier/$nom.json" "$dossier/$nom.png"
