#!/usr/bin/env bash
# Builds varnok and runs the whole test suite.
set -eu
cd "$(dirname "$0")/.."
outils/installer.sh
cd build
# Most tests wait (for a lock, a time limit, a server, a child process) more than they compute:
# three at a time per core keep the cores busy.
ctest --output-on-failure -j "$((3 * $(nproc)))"
