#!/bin/sh
# Runs the fuzz targets of a fuzz build (fuzz_* in BUILD, by default
# build/native).
#
#   scripts/fuzz.sh [BUILD] [NAME...]
#       The test command's stage: the same outcome for the same commit on any
#       machine. Each target (or each NAME) first replays its kept corpus
#       (tests/fuzz/corpus/NAME: seeds and former finds) whole, then explores
#       for a fixed number of runs (tests/fuzz/runs.txt, 2000 for a target it
#       does not list; AERO_FUZZ_RUNS, when set, for every target) from a
#       fresh work folder, with inputs of at most 4096 bytes and a seed
#       derived from the commit and the target's name (from seed 1 in a
#       checkout without git). The kept inputs reach the target in the order
#       of their names, and every target runs in an address space laid out
#       the same every time, with a fixed environment and paths of a fixed
#       length, so nothing but the commit decides what is tried. Targets run
#       AERO_FUZZ_JOBS at a time (default one per processor); each one's
#       counts go to BUILD/fuzz-results.txt, the same for two runs of one
#       commit, the summary to BUILD/fuzz-summary.txt.
#
#   scripts/fuzz.sh --campaign SECONDS [BUILD] [NAME...]
#       A developer's campaign: after the replay, each target (or each NAME)
#       explores for SECONDS from a free seed, one at a time (AERO_FUZZ_JOBS),
#       keeping what it learns in BUILD/campaign/NAME for the next campaign.
#       A find lands in BUILD/artifacts/NAME: fix it, and keep the input in
#       tests/fuzz/corpus/NAME with the fix, where the stage replays it.
set -u
top=$(cd "$(dirname "$0")/.." && pwd)
campaign=0
seconds=0
if [ "${1:-}" = "--campaign" ]; then
  campaign=1
  seconds=${2:-}
  case "$seconds" in ''|*[!0-9]*) echo "usage: $0 --campaign SECONDS [BUILD] [NAME...]" >&2; exit 2;; esac
  shift 2
fi
# Absolute: some targets read from a folder of their own, and libFuzzer
# writes new inputs into the work folder from wherever the target stands.
build=$(cd "${1:-$top/build/native}" && pwd) || exit 2
[ $# -gt 0 ] && shift
only="$*"
if [ $campaign = 1 ]; then jobs=${AERO_FUZZ_JOBS:-1}; else jobs=${AERO_FUZZ_JOBS:-$(nproc)}; fi
default_runs=2000
runs_table=$top/tests/fuzz/runs.txt

# The address space laid out the same every run, where the system lets a
# program ask for that. A program's stack then starts where the size of its
# arguments and environment puts it, and a stack that starts elsewhere can
# take the fuzzer another way: each target runs with a fixed environment and
# with paths of a fixed length, through links in a folder of its own.
fixed_layout="setarch $(uname -m) -R"
$fixed_layout true 2>/dev/null || fixed_layout=""
links=$(mktemp -d /tmp/aerofuzz.XXXXXXXX) || exit 2
trap 'rm -rf "$links"' EXIT
ln -s "$build" "$links/b" && ln -s "$top/tests/fuzz/corpus" "$links/c" || exit 2

# The commit's seed: its first 28 bits, or 1 without git.
commit=$(git -C "$top" rev-parse HEAD 2>/dev/null | cut -c1-7)
case "$commit" in ''|*[!0-9a-f]*) base=1;; *) base=$((0x$commit));; esac

# Replays the kept corpus, then explores; leaves BUILD/NAME.result empty on
# success, else with the failure and the log's end, and the counts of the
# exploring run in BUILD/NAME.counts.
fuzz_one() {
  exe=$links/b/$(basename "$1") name=$2
  corpus=$links/c/$name
  art=$links/b/artifacts/$name/
  mkdir -p "$art"
  list=$links/b/$name.seeds
  : >"$list"
  [ -d "$corpus" ] && find "$corpus/" -type f | LC_ALL=C sort | paste -s -d, - >"$list"
  if [ -d "$corpus" ] && ! "$exe" -runs=0 "$corpus" >"$build/$name.replay.log" 2>&1; then
    { echo "fuzz $name: a kept input fails"; tail -30 "$build/$name.replay.log"; } >"$build/$name.result"
    return
  fi
  if [ $campaign = 1 ]; then
    work=$links/b/campaign/$name
    mkdir -p "$work"
    set -- -max_total_time="$seconds" -seed=0 -rss_limit_mb=2048
  else
    work=$links/b/work/$name
    rm -rf "$work"
    mkdir -p "$work"
    runs=${AERO_FUZZ_RUNS:-$(awk -v n="$name" -v d="$default_runs" '$1 == n { r = $2 } END { print (r != "" ? r : d) }' \
      "$runs_table" 2>/dev/null)}
    salt=$(printf '%s' "$name" | cksum | cut -d' ' -f1)
    # No memory watch thread: its wake-ups fall at times the machine's load
    # decides and, once in a few dozen runs, take the fuzzer another way. A
    # fixed number of runs of small inputs cannot grow far; one allocation
    # past the limit still fails the run.
    set -- -runs="${runs:-$default_runs}" -seed=$(((base + salt) % 2147483646 + 1)) -reload=0 \
      -rss_limit_mb=0 -malloc_limit_mb=2048
  fi
  [ -s "$list" ] && set -- "$@" -seed_inputs=@"$list"
  if ! env -i PATH=/usr/bin:/bin LC_ALL=C $fixed_layout "$exe" "$@" -max_len=4096 -timeout=60 \
       -artifact_prefix="$art" "$work" >"$build/$name.log" 2>&1; then
    { echo "fuzz $name: crash found (see $build/artifacts/$name/)"; tail -30 "$build/$name.log"; } >"$build/$name.result"
  else
    : >"$build/$name.result"
  fi
  # The last status line's counts, without the rates and the memory, which
  # depend on the machine.
  grep -E '^#[0-9]+' "$build/$name.log" | tail -1 | sed -E 's/ (lim|exec\/s|rss): [^ ]*//g; s/ L: .*//' \
    >"$build/$name.counts"
}

count=0; failed=0; running=0; names=""
for exe in "$build"/fuzz_*; do
  [ -x "$exe" ] || continue
  name=$(basename "$exe"); name=${name#fuzz_}
  if [ -n "$only" ]; then
    case " $only " in *" $name "*) ;; *) continue;; esac
  fi
  count=$((count + 1)); names="$names $name"
  rm -f "$build/$name.result" "$build/$name.counts"
  if [ $campaign = 1 ]; then echo "fuzz $name: replaying corpus, then ${seconds}s from a free seed"
  else echo "fuzz $name: replaying corpus, then a fixed number of runs"; fi
  fuzz_one "$exe" "$name" &
  running=$((running + 1))
  if [ $running -ge "$jobs" ]; then wait; running=0; fi
done
wait
: >"$build/fuzz-results.txt"
for name in $names; do
  echo "$name $(cat "$build/$name.counts" 2>/dev/null)" >>"$build/fuzz-results.txt"
  if [ ! -e "$build/$name.result" ] || [ -s "$build/$name.result" ]; then
    cat "$build/$name.result" 2>/dev/null || echo "fuzz $name: did not finish"
    failed=$((failed + 1))
  fi
done
if [ $campaign = 1 ]; then
  echo "$count fuzz targets, a campaign of ${seconds} s each, $jobs at a time, $failed found something" \
    >"$build/fuzz-summary.txt"
  cat "$build/fuzz-summary.txt"
else
  echo "$count fuzz targets from the seed of commit ${commit:-none}, $jobs at a time, $failed failed" \
    >"$build/fuzz-summary.txt"
fi
[ $failed = 0 ]
