#!/usr/bin/env bash
# Builds camscout with its tests and runs every test inside a fresh network
# namespace with only loopback up, so no test can reach a real network.
# Each test also isolates itself (tests/isolated.sh) and is skipped where no
# namespace can be made. Tests that need a LAN of several hosts build their
# own namespaces inside this one. Arguments go to ctest (e.g. -R tst_lan).
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/build.sh -DBUILD_TESTING=ON
run='ip link set lo up && cd build && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j2 "$@"'
for ns in "unshare -n" "unshare -rn"; do
  if $ns true 2>/dev/null; then
    exec $ns sh -c "$run" ctest "$@"
  fi
done
echo "test.sh: no network namespace available; network tests will be skipped" >&2
cd build && QT_QPA_PLATFORM=offscreen exec ctest --output-on-failure -j2 "$@"
