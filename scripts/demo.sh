#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds camscout-cli only (no tests, no window) and lists simulated cameras
# of every family, all on loopback: nothing leaves this machine.
#
# The demo has a build of its own, build-demo/, made for a short first
# build: the libraries compiled as batches of files (far fewer compiler
# starts), -O1 and no debug information. ./scripts/build.sh and
# ./scripts/test.sh build the full set into build/ as before.
set -euo pipefail
cd "$(dirname "$0")/.."
start=$(date +%s)
if [ ! -f build-demo/CMakeCache.txt ]; then
  cmake -S . -B build-demo -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE="-O1 -DNDEBUG" \
    -DCAMSCOUT_UNITY=ON -DBUILD_TESTING=OFF -DCAMSCOUT_BUILD_GUI=OFF "$@" >/dev/null
fi
cmake --build build-demo --target camscout-cli
echo "demo: built in $(( $(date +%s) - start )) s; starting simulated cameras and a 4 s scan" >&2
cli=build-demo/src/camscout-cli
# A private network namespace where the system allows one; otherwise the
# demo stays on loopback by itself (its cameras and its search use
# 127.255.255.255 and it joins no multicast group).
for ns in "unshare -n" "unshare -rn"; do
  if $ns true 2>/dev/null; then
    exec $ns sh -c "ip link set lo up && $cli scan --demo"
  fi
done
exec "$cli" scan --demo
