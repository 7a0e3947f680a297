#!/usr/bin/env bash
# Configures and builds the fuzz targets in build-fuzz/ (clang, AddressSanitizer,
# UndefinedBehaviorSanitizer, libFuzzer). The main build, with g++, leaves them out.
set -eu
cd "$(dirname "$0")/../.."
CC=clang CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DVARNOK_SANITIZE=ON -DVARNOK_FUZZ=ON > /dev/null
cmake --build build-fuzz -j "$(nproc)" --target fuzz_lecteur fuzz_variables fuzz_alias fuzz_ini fuzz_connexion \
  fuzz_encodage fuzz_verification fuzz_enregistrement
