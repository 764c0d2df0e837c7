#!/bin/sh
# Runs one test in a network namespace of its own with only loopback up, so
# tests that run at the same time never hear each other's broadcasts on the
# shared camera ports, and no test can reach a real network. As root that is
# `unshare -n`; otherwise a user namespace is tried (`unshare -rn`). Where
# neither can be made the test is skipped (exit 77, which ctest reports as
# skipped): it never runs on the computer's real network.
for ns in "unshare -n" "unshare -rn"; do
  if $ns true 2>/dev/null; then
    exec $ns sh -c 'ip link set lo up && exec "$@"' isolated "$@"
  fi
done
echo "isolated.sh: cannot make a network namespace here (no root, no user namespaces); skipping $1" >&2
exit 77
