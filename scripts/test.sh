#!/usr/bin/env bash
# Builds camscout and runs every test inside a fresh network namespace with
# only loopback up, so no test can reach a real network. Tests that need a
# LAN of several hosts build their own namespaces inside this one.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/build.sh
if [ "$(id -u)" -eq 0 ]; then ns=(unshare -n); else ns=(unshare -rn); fi
exec "${ns[@]}" sh -c 'ip link set lo up && cd build && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j2 "$@"' ctest "$@"
