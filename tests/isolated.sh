#!/bin/sh
# Runs one test in a network namespace of its own with only loopback up, so
# tests that run at the same time never hear each other's broadcasts on the
# shared camera ports.
if unshare -n true 2>/dev/null; then
  exec unshare -n sh -c 'ip link set lo up && exec "$@"' isolated "$@"
fi
echo "isolated.sh: cannot make a network namespace here; running in the current one" >&2
exec "$@"
