#!/bin/sh
# Builds every configuration and runs all tests:
#   layers    scripts/checklayers.sh: no #include runs upward
#   sizes     scripts/checksizes.py: no function over 80 lines, no engine
#             class over its limits, pi written out only in core/kwconstants.h
#   native    host clang with AddressSanitizer and UndefinedBehaviorSanitizer:
#             the test programs, tools and benchmarks, and the libFuzzer
#             targets on the same libraries
#   fuzz      the native build's libFuzzer targets: each replays its kept
#             corpus, then explores a fixed number of runs from a seed of
#             the commit (scripts/fuzz.sh), the same outcome on any machine
#   valgrind  a few rows of the landing matrix in the optimised (bench) build
#             under Valgrind's memcheck: any use of an uninitialised value
#             fails it
#   windows   the 32-bit Windows programs; their tests run under Wine on Xvfb
#   windows64 the same sources built for 64-bit Windows; its tests stand in for
#             the 32-bit suite on hosts that cannot execute 32-bit code
# Prints the time of each stage, one summary line per configuration, and
# exits non-zero on any failure.
#
# Compilers run through ccache when it is there (setup installs it). The cache
# lies outside the checkout, in AERO_CCACHE_DIR (default
# /var/cache/aerodrift/ccache, else under the user's cache folder), and paths
# are taken relative to the checkout's parent folder, so a later run from a
# fresh clone in another folder finds the objects of an earlier one.
set -u

top=$(cd "$(dirname "$0")/.." && pwd)
cd "$top"

# The processor seconds (user and system) of the finished child processes
# so far, into $cpu: a stage's share tells how much work it was, which the
# wall time on a loaded machine does not. The builtin runs in this shell
# (a subshell would count its own children only), its lines into a file.
cpu_file=$top/build/.test-times
mkdir -p "$top/build"
cpu_now() {
  times >"$cpu_file"
  cpu=$(awk 'NR == 2 {
    t = 0
    for (i = 1; i <= 2; i++) { split($i, p, "m"); t += p[1] * 60 + p[2] }
    printf "%d\n", t }' "$cpu_file")
}
stage_name=""; stage_start=0; stage_cpu=0; times=""
stage() { # name: ends the running stage (printing its time) and starts the next
  now=$(date +%s); cpu_now
  if [ -n "$stage_name" ]; then
    took="$((now - stage_start)) s (processors $((cpu - stage_cpu)) s)"
    echo "==== $stage_name took $took"
    times="$times  $stage_name $took
"
  fi
  stage_name=$1; stage_start=$now; stage_cpu=$cpu
  [ -n "$1" ] && echo "==== $1"
}
started=$(date +%s)

stage setup
"$top/scripts/setup.sh" || exit 1

# A full run writes about 5 GB under build/ (the four build folders and the
# Wine prefixes); on a fuller disk the builds fail in ways that do not say so.
free_mb=$(df -Pm "$top/build" | awk 'NR == 2 { print $4 }')
echo "disk: ${free_mb} MB free under build/"
if [ "${free_mb:-0}" -lt 6000 ]; then
  echo "disk: a full run needs about 6,000 MB free; the builds may fail for want of space"
fi

# "HITS MISSES" of the cache so far; the run reports its own share, as other
# runs may share the cache.
ccache_counts() {
  ccache --print-stats 2>/dev/null | awk '
    $1 == "direct_cache_hit" || $1 == "preprocessed_cache_hit" { hits += $2 }
    $1 == "cache_miss" { misses = $2 }
    END { printf "%d %d\n", hits, misses }'
}

launcher=""
if command -v ccache >/dev/null 2>&1; then
  CCACHE_DIR=${AERO_CCACHE_DIR:-/var/cache/aerodrift/ccache}
  if ! mkdir -p "$CCACHE_DIR" 2>/dev/null || [ ! -w "$CCACHE_DIR" ]; then
    CCACHE_DIR=${XDG_CACHE_HOME:-$HOME/.cache}/aerodrift/ccache
    mkdir -p "$CCACHE_DIR"
  fi
  # The build folder differs between clones; debug information then names
  # the first clone's folder, which costs nothing here.
  CCACHE_BASEDIR=$(dirname "$top")
  CCACHE_NOHASHDIR=1
  export CCACHE_DIR CCACHE_BASEDIR CCACHE_NOHASHDIR
  ccache_before=$(ccache_counts)
  launcher="-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache"
  echo "ccache: $CCACHE_DIR"
fi

jobs=$(nproc)
status=0
summary=""

note() { summary="$summary$1
"; }

build() { # preset [targets...]
  preset=$1; shift
  # shellcheck disable=SC2086
  cmake --preset "$preset" $launcher >/dev/null || return 1
  if [ $# -gt 0 ]; then
    cmake --build --preset "$preset" -j "$jobs" --target "$@"
  else
    cmake --build --preset "$preset" -j "$jobs"
  fi
}

run_ctest() { # preset [xvfb]
  preset=$1
  dir=$top/build/$preset
  rm -f "$dir"/testresults/*.xml
  if [ "${2:-}" = xvfb ]; then
    WINEPREFIX=$top/build/wineprefix wineserver -k 2>/dev/null
    # -noreset: by default the X server starts afresh whenever its last
    # client leaves, and a test that connects in that moment loses its
    # connection (a screenshot between two programs, say).
    xvfb-run -a -s "-screen 0 1024x768x24 -noreset" sh -c '
      "$1/scripts/wine-run.sh" --warm "$1/build/wineprefix"
      exec ctest --preset "$2" -j "$3" --timeout 1800' sh "$top" "$preset" "$jobs"
    rc=$?
    WINEPREFIX=$top/build/wineprefix wineserver -k 2>/dev/null
  else
    ctest --preset "$preset" -j "$jobs" --timeout 1800
    rc=$?
  fi
  note "$preset: $("$top/scripts/summarize.sh" "$dir") $( [ $rc = 0 ] && echo OK || echo FAILED)"
  return $rc
}

stage layers
if "$top/scripts/checklayers.sh" "$top"; then note "layers: OK"
else note "layers: upward includes FAILED"; status=1; fi

stage sizes
if python3 "$top/scripts/checksizes.py" "$top"; then note "sizes: OK"
else note "sizes: functions, classes or pi over the limits FAILED"; status=1; fi

stage "native build"
if build native; then
  stage "native tests"
  run_ctest native || status=1
  stage "fuzz run"
  if "$top/scripts/fuzz.sh" "$top/build/native"; then note "fuzz: $(cat "$top/build/native/fuzz-summary.txt") OK"
  else note "fuzz: $(cat "$top/build/native/fuzz-summary.txt") FAILED"; status=1; fi
else note "native: BUILD FAILED, so no native tests and no fuzzing"; status=1; fi

# The sanitisers do not see a value read before it is written; memcheck
# does, in the optimised code the saver runs. The rows: the light trainer on
# the turned runway, the heavy transport, a formation in a crosswind and the
# carrier on another heading.
stage "valgrind"
if build bench landingmatrix sampledata; then
  if valgrind --error-exitcode=1 --track-origins=yes -q "$top/build/bench/landingmatrix" --rows 4,5,11,13 \
       "$top/build/bench/aerodriftscsv" >"$top/build/bench/valgrind-matrix.txt" 2>&1; then
    note "valgrind: $(tail -n 1 "$top/build/bench/valgrind-matrix.txt") OK"
  else
    cat "$top/build/bench/valgrind-matrix.txt"
    note "valgrind: landing matrix FAILED (build/bench/valgrind-matrix.txt)"; status=1
  fi
else note "valgrind: bench BUILD FAILED"; status=1; fi

if "$top/scripts/wine-run.sh" --can-run-32; then
  stage "windows build"
  if build windows; then
    stage "windows tests"
    run_ctest windows xvfb || status=1
  else note "windows: BUILD FAILED"; status=1; fi
else
  # Build the shipped programs all the same, so the 32-bit build stays sound.
  stage "windows build (programs)"
  if build windows products; then
    note "windows: programs built; this host runs no 32-bit code, so the Windows suite runs on the 64-bit build"
  else note "windows: BUILD FAILED"; status=1; fi
  stage "windows64 build"
  if build windows64; then
    stage "windows64 tests"
    run_ctest windows64 xvfb || status=1
  else note "windows64: BUILD FAILED"; status=1; fi
fi
stage ""

echo
echo "==== times"
printf '%s' "$times"
cpu_now
echo "  total $(($(date +%s) - started)) s (processors $cpu s)"
if [ -n "$launcher" ]; then
  # shellcheck disable=SC2086
  set -- $ccache_before $(ccache_counts)
  echo "  ccache: $(($3 - $1)) hits, $(($4 - $2)) misses"
fi
echo
echo "==== summary"
printf '%s' "$summary"
exit $status
