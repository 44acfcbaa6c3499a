#!/bin/sh
# Runs every fuzz target of a fuzz build: first its kept corpus (seeds and
# former crashes, tests/fuzz/corpus/NAME), then fresh inputs. The fresh runs
# share one budget of AERO_FUZZ_BUDGET seconds (default 120), split evenly
# between the targets, at least one second each; the replays come on top.
# The targets run side by side, AERO_FUZZ_JOBS at a time (default: one per
# processor), each on a processor of its own for its share, so the run takes
# about the budget divided by the jobs.
# New crashes land in BUILD/artifacts/NAME; copy them into the corpus to keep them.
set -u
# Absolute: some targets read from a folder of their own, and libFuzzer
# writes new inputs into the work folder from wherever the target stands.
build=$(cd "$1" && pwd) || exit 2
budget=${AERO_FUZZ_BUDGET:-120}
jobs=${AERO_FUZZ_JOBS:-$(nproc)}
top=$(cd "$(dirname "$0")/.." && pwd)
targets=0
for exe in "$build"/fuzz_*; do
  [ -x "$exe" ] && targets=$((targets + 1))
done
seconds=1
if [ $targets -gt 0 ] && [ $((budget / targets)) -gt 1 ]; then seconds=$((budget / targets)); fi
# fuzz_one EXE NAME: replays the corpus, then fuzzes; leaves BUILD/NAME.result
# empty on success, else with the failure and the log's end.
fuzz_one() {
  corpus=$top/tests/fuzz/corpus/$2
  work=$build/work/$2
  art=$build/artifacts/$2/
  mkdir -p "$corpus" "$work" "$art"
  if ! "$1" -runs=0 "$corpus" >"$build/$2.replay.log" 2>&1; then
    { echo "fuzz $2: a kept input fails"; tail -30 "$build/$2.replay.log"; } >"$build/$2.result"
  elif ! "$1" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -artifact_prefix="$art" \
       "$work" "$corpus" >"$build/$2.log" 2>&1; then
    { echo "fuzz $2: crash found (see $art)"; tail -30 "$build/$2.log"; } >"$build/$2.result"
  else
    : >"$build/$2.result"
  fi
}

count=0; failed=0; running=0; names=""
for exe in "$build"/fuzz_*; do
  [ -x "$exe" ] || continue
  name=$(basename "$exe"); name=${name#fuzz_}
  count=$((count + 1)); names="$names $name"
  echo "fuzz $name: replaying corpus, then ${seconds}s"
  rm -f "$build/$name.result"
  fuzz_one "$exe" "$name" &
  running=$((running + 1))
  if [ $running -ge "$jobs" ]; then wait; running=0; fi
done
wait
for name in $names; do
  if [ ! -e "$build/$name.result" ] || [ -s "$build/$name.result" ]; then
    cat "$build/$name.result" 2>/dev/null || echo "fuzz $name: did not finish"
    failed=$((failed + 1))
  fi
done
echo "$count fuzz targets, ${seconds} s each of a ${budget} s budget, $jobs at a time, $failed failed" >"$build/fuzz-summary.txt"
[ $failed = 0 ]
