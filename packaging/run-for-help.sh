#!/bin/sh
# Runs a camscout program for its help or version text. The texts need no
# network; still, the program runs in a network namespace of its own where
# one can be made, like every other run of it during a build.
for ns in "unshare -n" "unshare -rn"; do
  if $ns true 2>/dev/null; then
    exec $ns "$@"
  fi
done
exec "$@"
