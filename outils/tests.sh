#!/usr/bin/env bash
# Builds varnok and runs the whole test suite.
set -eu
cd "$(dirname "$0")/.."
outils/installer.sh
cd build
ctest --output-on-failure -j "$(nproc)"
