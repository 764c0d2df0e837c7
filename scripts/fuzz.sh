#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Fuzzes every reader with libFuzzer: builds the fuzz targets with clang
# (address and undefined-behaviour checks) in build-fuzz, writes the
# fixtures of tests/data out as seed inputs, then runs the targets one after
# the other. A target stops at its first finding, which libFuzzer saves as
# build-fuzz/findings/<target>/crash-*; the script then exits 1.
#
#   scripts/fuzz.sh                     every target, 10^7 runs each
#   scripts/fuzz.sh --runs 100000 ddns  one target, fewer runs
#   scripts/fuzz.sh --time 600          every target, 10 minutes each
#
# Needs clang (Debian: apt-get install clang). A fuzz run touches no network.
set -euo pipefail
cd "$(dirname "$0")/.."

runs=10000000
seconds=0
targets=()
while [ $# -gt 0 ]; do
  case "$1" in
    --runs) runs="$2"; shift 2 ;;
    --time) seconds="$2"; runs=0; shift 2 ;;
    -h|--help) sed -n '3,13p' "$0"; exit 0 ;;
    -*) echo "fuzz.sh: unknown option $1" >&2; exit 2 ;;
    *) targets+=("$1"); shift ;;
  esac
done
if [ ${#targets[@]} -eq 0 ]; then
  for f in fuzz/fuzz_*.cpp; do
    t="${f#fuzz/fuzz_}"
    targets+=("${t%.cpp}")
  done
fi

jobs="${FUZZ_BUILD_JOBS:-2}"
if [ ! -f build-fuzz/CMakeCache.txt ]; then
  CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCAMSCOUT_FUZZ=ON -DCAMSCOUT_BUILD_GUI=OFF -DBUILD_TESTING=ON \
    -DCMAKE_CXX_FLAGS=-fsanitize=fuzzer-no-link,address,undefined
fi
cmake --build build-fuzz -j "$jobs" --target "${targets[@]/#/fuzz_}"

# The seeds: every fixture decoded to the bytes it describes, written by the
# replay program of the normal build.
if [ ! -f build/CMakeCache.txt ]; then
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=ON
fi
cmake --build build -j "$jobs" --target replay_dask
rm -rf build-fuzz/seeds
build/fuzz/replay_dask --write-seeds build-fuzz/seeds tests/data >/dev/null

# Undefined behaviour is a finding like a crash.
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1${UBSAN_OPTIONS:+:$UBSAN_OPTIONS}"
# The readers allocate for every line and value. AddressSanitizer's default
# of handing freed memory back to the system every few seconds, then
# faulting it in again, and of recording the call stack of every
# allocation made the text readers 4 to 15 times slower as a run went on.
# Neither changes what is found: a report only lacks the allocation's
# stack, which replaying the saved input with the default options gives.
export ASAN_OPTIONS="allocator_release_to_os_interval_ms=-1:malloc_context_size=0${ASAN_OPTIONS:+:$ASAN_OPTIONS}"
status=0
for t in "${targets[@]}"; do
  corpus="build-fuzz/corpus/$t"
  findings="build-fuzz/findings/$t"
  mkdir -p "$corpus" "$findings"
  limit=(-runs="$runs")
  [ "$seconds" -gt 0 ] && limit=(-max_total_time="$seconds")
  echo "== fuzz_$t"
  if ! build-fuzz/fuzz/"fuzz_$t" "${limit[@]}" -max_len=16384 -timeout=10 -rss_limit_mb=2048 \
      -artifact_prefix="$findings/" -print_final_stats=1 "$corpus" build-fuzz/seeds \
      2>"build-fuzz/fuzz_$t.log"; then
    echo "fuzz_$t: finding, see build-fuzz/fuzz_$t.log and $findings/" >&2
    status=1
  fi
  grep -E '^stat::number_of_executed_units|^Done [0-9]+ runs' "build-fuzz/fuzz_$t.log" || true
done
exit $status
