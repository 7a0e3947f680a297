#!/usr/bin/env bash
# Installs the Debian packages varnok needs to build and test, when they are missing,
# then configures and builds it in build/.
set -eu
cd "$(dirname "$0")/.."

paquets=(g++ cmake make libsqlite3-dev sqlite3 libgtest-dev)
[ -f outils/paquets.txt ] && mapfile -t -O ${#paquets[@]} paquets < <(grep -v '^#' outils/paquets.txt)
manquants=()
for paquet in "${paquets[@]}"; do
  [ -n "$paquet" ] || continue
  dpkg-query -W -f='${Status}' "$paquet" 2>/dev/null | grep -q "install ok installed" || manquants+=("$paquet")
done
if [ ${#manquants[@]} -gt 0 ]; then
  sudo=""
  [ "$(id -u)" -ne 0 ] && sudo=sudo
  $sudo apt-get update -q
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q "${manquants[@]}"
fi

# CI sets VARNOK_WERROR=ON: every warning of the project's own code fails its build.
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVARNOK_WERROR="${VARNOK_WERROR:-OFF}" > /dev/null
cmake --build build -j "$(nproc)"
