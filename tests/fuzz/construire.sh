#!/usr/bin/env bash
# Configures and builds the fuzz targets in build-fuzz/ (clang, AddressSanitizer,
# UndefinedBehaviorSanitizer, libFuzzer). The main build, with g++, leaves them out.
set -eu
cd "$(dirname "$0")/../.."
CC=clang CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DVARNOK_SANITIZE=ON -DVARNOK_FUZZ=ON > /dev/null
cibles=()
while read -r cible; do cibles+=("fuzz_$cible"); done < <(grep -v '^#' tests/fuzz/cibles.txt)
cmake --build build-fuzz -j "$(nproc)" --target "${cibles[@]}"
