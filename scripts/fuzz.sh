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
#   scripts/fuzz.sh --segment 50000     runs per fuzzer process (100000)
#
# The corpus of a target (build-fuzz/corpus/<target>) is kept between runs
# and minimised at the start, so run one fuzz.sh per target at a time.
# Needs clang (Debian: apt-get install clang). A fuzz run touches no network.
set -euo pipefail
cd "$(dirname "$0")/.."

runs=10000000
seconds=0
segment=100000
targets=()
while [ $# -gt 0 ]; do
  case "$1" in
    --runs) runs="$2"; shift 2 ;;
    --time) seconds="$2"; runs=0; shift 2 ;;
    --segment) segment="$2"; shift 2 ;;
    -h|--help) sed -n '3,16p' "$0"; exit 0 ;;
    -*) echo "fuzz.sh: unknown option $1" >&2; exit 2 ;;
    *) targets+=("$1"); shift ;;
  esac
done
for n in "$runs" "$seconds" "$segment"; do
  case "$n" in ''|*[!0-9]*) echo "fuzz.sh: counts are whole numbers: $n" >&2; exit 2 ;; esac
done
[ "$segment" -gt 0 ] || { echo "fuzz.sh: --segment must be above 0" >&2; exit 2; }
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

flags=(-max_len=16384 -timeout=10 -rss_limit_mb=2048)

# Keeps only the inputs that add coverage. Every process first runs its
# whole corpus, and libFuzzer adds a file for each smaller or newer input it
# finds, so the corpus grows with files that add nothing (17,411 files of
# which 1,008 kept all the coverage, after 6 million runs of one target).
# The runs of a merge are not counted.
minimise() {
  local t="$1" corpus="$2"
  [ -n "$(ls -A "$corpus")" ] || return 0
  rm -rf "$corpus.min"; mkdir -p "$corpus.min"
  if build-fuzz/fuzz/"fuzz_$t" -merge=1 "${flags[@]}" "$corpus.min" "$corpus" \
      >"build-fuzz/fuzz_$t.merge.log" 2>&1; then
    rm -rf "$corpus" && mv "$corpus.min" "$corpus"
  else
    rm -rf "$corpus.min"   # keep the full corpus; the run itself will tell
  fi
}

# One fuzzer process. Its count of inputs is added to $ran.
fuzz_once() {
  local t="$1" corpus="$2" findings="$3"; shift 3
  local log="build-fuzz/fuzz_$t.log" rc=0
  build-fuzz/fuzz/"fuzz_$t" "$@" "${flags[@]}" -artifact_prefix="$findings/" \
      -print_final_stats=1 "$corpus" build-fuzz/seeds 2>"$log" || rc=$?
  local n
  n=$(grep -E '^stat::number_of_executed_units' "$log" | awk '{print $2}' || true)
  ran=$((ran + ${n:-0}))
  return $rc
}

# A long process slows down as it goes (the 250,000th input of the doctor's
# readers ran at 380 inputs/s, the first ones at 1,000), so a count of runs
# is made in fresh processes of $segment runs each, on the same corpus,
# which is minimised again every ten processes.
status=0
for t in "${targets[@]}"; do
  corpus="build-fuzz/corpus/$t"
  findings="build-fuzz/findings/$t"
  mkdir -p "$corpus" "$findings"
  echo "== fuzz_$t"
  ran=0; ok=1
  minimise "$t" "$corpus"
  if [ "$seconds" -gt 0 ]; then
    fuzz_once "$t" "$corpus" "$findings" -max_total_time="$seconds" || ok=0
  else
    i=0
    while [ "$ran" -lt "$runs" ]; do
      before=$ran
      [ $((i % 10)) -eq 0 ] && [ "$i" -gt 0 ] && minimise "$t" "$corpus"
      n=$((runs - ran)); [ "$n" -gt "$segment" ] && n=$segment
      fuzz_once "$t" "$corpus" "$findings" -runs="$n" || { ok=0; break; }
      [ "$ran" -gt "$before" ] || { ok=0; break; }   # a process that ran nothing
      i=$((i + 1))
    done
  fi
  if [ "$ok" -eq 0 ]; then
    echo "fuzz_$t: finding or failure after $ran runs, see build-fuzz/fuzz_$t.log and $findings/" >&2
    status=1
  fi
  echo "fuzz_$t: $ran runs"
done
exit $status
