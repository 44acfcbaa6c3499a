#!/bin/sh
# Builds every configuration and runs all tests:
#   native    host g++ with AddressSanitizer and UndefinedBehaviorSanitizer
#   fuzz      clang libFuzzer targets, each run for a short bounded time
#   windows   the 32-bit Windows programs; their tests run under Wine on Xvfb
#   windows64 the same sources built for 64-bit Windows; its tests stand in for
#             the 32-bit suite on hosts that cannot execute 32-bit code
# Prints one summary line per configuration and exits non-zero on any failure.
set -u

top=$(cd "$(dirname "$0")/.." && pwd)
cd "$top"
"$top/scripts/setup.sh" || exit 1

jobs=$(nproc)
status=0
summary=""

note() { summary="$summary$1
"; }

build() { # preset [targets...]
  preset=$1; shift
  cmake --preset "$preset" >/dev/null || return 1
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
    xvfb-run -a -s "-screen 0 1024x768x24" ctest --preset "$preset" -j "$jobs" --timeout 1800
    rc=$?
    WINEPREFIX=$top/build/wineprefix wineserver -k 2>/dev/null
  else
    ctest --preset "$preset" -j "$jobs" --timeout 1800
    rc=$?
  fi
  note "$preset: $("$top/scripts/summarize.sh" "$dir") $( [ $rc = 0 ] && echo OK || echo FAILED)"
  return $rc
}

echo "==== native"
if build native; then run_ctest native || status=1
else note "native: BUILD FAILED"; status=1; fi

echo "==== fuzz"
if build fuzz fuzz_all; then
  if "$top/scripts/fuzz.sh" "$top/build/fuzz"; then note "fuzz: $(cat "$top/build/fuzz/fuzz-summary.txt") OK"
  else note "fuzz: $(cat "$top/build/fuzz/fuzz-summary.txt") FAILED"; status=1; fi
else note "fuzz: BUILD FAILED"; status=1; fi

echo "==== windows (32-bit)"
if "$top/scripts/wine-run.sh" --can-run-32; then
  if build windows; then run_ctest windows xvfb || status=1
  else note "windows: BUILD FAILED"; status=1; fi
else
  # Build the shipped programs all the same, so the 32-bit build stays sound.
  if build windows products; then
    note "windows: programs built; this host runs no 32-bit code, so the Windows suite runs on the 64-bit build"
  else note "windows: BUILD FAILED"; status=1; fi
  echo "==== windows64"
  if build windows64; then run_ctest windows64 xvfb || status=1
  else note "windows64: BUILD FAILED"; status=1; fi
fi

echo
echo "==== summary"
printf '%s' "$summary"
exit $status
