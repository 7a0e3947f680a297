#!/usr/bin/env bash
# Builds varnok and runs the whole test suite.
set -eu
cd "$(dirname "$0")/.."
outils/installer.sh
cd build
# Most tests wait (for a lock, a time limit, a server, a child process) more than they compute:
# three at a time per core keep the cores busy. A test without a time limit of its own that
# hangs fails after 5 minutes instead of holding the whole run.
ctest --output-on-failure --timeout 300 -j "$((3 * $(nproc)))"
