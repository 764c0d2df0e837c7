#!/usr/bin/env bash
# Builds camscout-cli only (no tests, no window) and lists simulated cameras
# of every family, all on loopback: nothing leaves this machine.
set -euo pipefail
cd "$(dirname "$0")/.."
start=$(date +%s)
[ -f build/CMakeCache.txt ] || cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
cmake --build build --target camscout-cli
echo "demo: built in $(( $(date +%s) - start )) s; starting simulated cameras and a 4 s scan" >&2
cli=build/src/camscout-cli
# A private network namespace where the system allows one; otherwise the
# demo stays on loopback by itself (its cameras and its search use
# 127.255.255.255 and it joins no multicast group).
for ns in "unshare -n" "unshare -rn"; do
  if $ns true 2>/dev/null; then
    exec $ns sh -c "ip link set lo up && $cli scan --demo"
  fi
done
exec "$cli" scan --demo
