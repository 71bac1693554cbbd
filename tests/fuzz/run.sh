#!/usr/bin/env bash
# Runs every fuzz target of the build tree BUILD for SECONDS each, one after the other. What the
# fuzzers add to the corpus stays in BUILD/fuzz/corpus/<target>; a crash or hang is written to
# BUILD/fuzz/found/<target>/ and stops the run, to be made a file of tests/fuzz/regress/<target>/.
# FUZZ_FLAGS adds libFuzzer options (FUZZ_FLAGS="-fork=1 -ignore_crashes=1" goes on past faults).
set -euo pipefail
build=$1
seconds=$2
shift 2
targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=(table level sim kv picture resource guide replay)
# Largest input and slowest run per target: a script runs whole levels; JSON inputs are large
# enough to nest tens of thousands deep.
declare -A max_len=([table]=16384 [level]=262144 [sim]=512 [kv]=65536 [picture]=4096
                    [resource]=262144 [guide]=262144 [replay]=65536)
declare -A timeout=([table]=10 [level]=10 [sim]=60 [kv]=10 [picture]=10 [resource]=10 [guide]=10
                    [replay]=10)
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1}
# The store commits with a full sync; on a memory file system that costs nothing.
[ -w /dev/shm ] && export TMPDIR=/dev/shm
here=$(cd "$(dirname "$0")" && pwd)
export LSAN_OPTIONS="suppressions=$here/lsan.supp:print_suppressions=0"
for t in "${targets[@]}"; do
  corpus=$build/fuzz/corpus/$t
  found=$build/fuzz/found/$t
  mkdir -p "$corpus" "$found"
  dict=()
  [ -f "$here/$t.dict" ] && dict=(-dict="$here/$t.dict")
  echo "fuzz $t: ${seconds} s"
  if ! "$build/fuzz_$t" -max_total_time="$seconds" -max_len="${max_len[$t]}" \
      -timeout="${timeout[$t]}" -artifact_prefix="$found/" -print_final_stats=1 "${dict[@]}" \
      ${FUZZ_FLAGS:-} "$corpus" "$build/fuzz/seeds/$t" 2>"$build/fuzz/$t.log"; then
    tail -n 40 "$build/fuzz/$t.log"
    echo "fuzz $t: found a fault, see $found/ and $build/fuzz/$t.log" >&2
    exit 1
  fi
  grep -E '^#[0-9]+' "$build/fuzz/$t.log" | tail -n 1 || true
  grep -E '^stat::number_of_executed_units' "$build/fuzz/$t.log" || true
done
