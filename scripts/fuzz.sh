#!/bin/sh
# Runs every fuzz target of a fuzz build: first its kept corpus (seeds and
# former crashes, tests/fuzz/corpus/NAME), then fresh inputs. The fresh runs
# share one budget of AERO_FUZZ_BUDGET seconds (default 120), split evenly
# between the targets, at least one second each; the replays come on top.
# New crashes land in BUILD/artifacts/NAME; copy them into the corpus to keep them.
set -u
build=$1
budget=${AERO_FUZZ_BUDGET:-120}
top=$(cd "$(dirname "$0")/.." && pwd)
targets=0
for exe in "$build"/fuzz_*; do
  [ -x "$exe" ] && targets=$((targets + 1))
done
seconds=1
if [ $targets -gt 0 ] && [ $((budget / targets)) -gt 1 ]; then seconds=$((budget / targets)); fi
count=0; failed=0
for exe in "$build"/fuzz_*; do
  [ -x "$exe" ] || continue
  name=$(basename "$exe"); name=${name#fuzz_}
  corpus=$top/tests/fuzz/corpus/$name
  work=$build/work/$name
  art=$build/artifacts/$name/
  mkdir -p "$corpus" "$work" "$art"
  count=$((count + 1))
  echo "fuzz $name: replaying corpus, then ${seconds}s"
  if ! "$exe" -runs=0 "$corpus" >"$build/$name.replay.log" 2>&1; then
    echo "fuzz $name: a kept input fails"; tail -30 "$build/$name.replay.log"; failed=$((failed + 1)); continue
  fi
  if ! "$exe" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -artifact_prefix="$art" \
       "$work" "$corpus" >"$build/$name.log" 2>&1; then
    echo "fuzz $name: crash found (see $art)"; tail -30 "$build/$name.log"; failed=$((failed + 1))
  fi
done
echo "$count fuzz targets, ${seconds} s each of a ${budget} s budget, $failed failed" >"$build/fuzz-summary.txt"
[ $failed = 0 ]
