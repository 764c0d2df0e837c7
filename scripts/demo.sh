#!/usr/bin/env bash
# Builds camscout and lists simulated cameras of every family, all on
# loopback: nothing leaves this machine.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/build.sh
cli=build/src/camscout-cli
# A private network namespace where the system allows one; loopback only otherwise.
if unshare -rn true 2>/dev/null; then
  exec unshare -rn sh -c "ip link set lo up && $cli scan --demo"
fi
exec "$cli" scan --demo
