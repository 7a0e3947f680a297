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
. "$(dirname "${BASH_SOURCE[0]}")/navigateur.sh"
"$pages" "$nom" "$dossier"
verifier_page "$dossier/$nom.html" "$dossier/$nom.json" "$dossier/$nom.png"
