#!/usr/bin/env bash
# Builds varnok, creates the sample database and runs the demo scenario on it.
set -eu
cd "$(dirname "$0")/.."
outils/installer.sh
cd exemples
rm -f demo.db
sqlite3 demo.db < demo.sql
../build/varnok demo.sce
