#!/bin/sh
# The layer check at link time (cmake/linkcheck.cmake) in a scratch build of
# the tree's own libraries: the core, geometry and world archives of the
# build, each checked as the tree checks it. Clean, every check links. Then
# each case of the table below plants one file into a copy of a library's
# archive, a file that declares a function by hand and calls it, and the
# check must give the case's verdict; a failing one must name the symbol and
# the check's program. Without the planted file the check links again.
# Usage: linkcheck_test.sh ROOT CXX AR "LINKFLAGS" KWCORE.a KWGEOMETRY.a AVWORLD.a
set -u
root=$1 cxx=$2 ar=$3 linkflags=$4
scratch=$(mktemp -d "${TMPDIR:-/tmp}/linkcheck.XXXXXX") || exit 1
trap 'rm -rf "$scratch"' EXIT
failures=0
mkdir -p "$scratch/src" "$scratch/lib" "$scratch/plant"
cp "$5" "$scratch/lib/libkwcore.a"
cp "$6" "$scratch/lib/libkwgeometry.a"
cp "$7" "$scratch/lib/libavworld.a"
for lib in kwcore kwgeometry avworld; do cp "$scratch/lib/lib$lib.a" "$scratch/lib/clean-$lib.a"; done

cat >"$scratch/src/CMakeLists.txt" <<CMAKE
cmake_minimum_required(VERSION 3.25)
project(linkcheckscratch CXX)
include($root/cmake/linkcheck.cmake)
foreach(lib kwcore kwgeometry avworld)
  add_library(\${lib} STATIC IMPORTED)
  set_target_properties(\${lib} PROPERTIES IMPORTED_LOCATION $scratch/lib/lib\${lib}.a)
endforeach()
set_target_properties(kwgeometry PROPERTIES INTERFACE_LINK_LIBRARIES kwcore)
set_target_properties(avworld PROPERTIES INTERFACE_LINK_LIBRARIES kwgeometry)
aero_link_check(kwcore)
aero_link_check(kwgeometry kwcore)
aero_link_check(avworld kwgeometry)
CMAKE

if ! cmake -S "$scratch/src" -B "$scratch/build" -DCMAKE_CXX_COMPILER="$cxx" \
      -DCMAKE_EXE_LINKER_FLAGS="$linkflags" >"$scratch/out" 2>&1; then
  echo "FAIL: the scratch build does not configure:"; cat "$scratch/out"; exit 1
fi

check() { # expected-verdict what
  if cmake --build "$scratch/build" >"$scratch/out" 2>&1; then got=pass; else got=fail; fi
  if [ "$got" != "$1" ]; then
    echo "FAIL: $2: expected $1, got $got"; cat "$scratch/out"; failures=$((failures + 1))
    return 1
  fi
}

check pass "the clean libraries"

# library | symbol the planted file must leave undefined (empty: none) |
# declaration | call | expected verdict
cases='avworld|AvMessageBox|void AvMessageBox(const char *text, const char *caption);|AvMessageBox("planted", "UPWARD");|fail
avworld|AvSetDisplayMode|void AvSetDisplayMode(int width, int height, int bitsPerPixel);|AvSetDisplayMode(640, 480, 16);|fail
kwgeometry|AvGetWindowTitle|const char *AvGetWindowTitle();|(void)AvGetWindowTitle();|fail
kwcore|KwColorBlack|class KwRgbColor; const KwRgbColor &KwColorBlack();|(void)&KwColorBlack();|fail
avworld||int KwFileExists(const char *path);|(void)KwFileExists("planted");|pass'
n=0
while IFS='|' read -r lib symbol declaration call verdict; do
  n=$((n + 1))
  printf '%s\nvoid AvPlantedCall%d()\n{\n    %s\n}\n' "$declaration" $n "$call" >"$scratch/plant/planted$n.cpp"
  if ! "$cxx" -c "$scratch/plant/planted$n.cpp" -o "$scratch/plant/planted$n.o" 2>"$scratch/out"; then
    echo "FAIL: case $n does not compile:"; cat "$scratch/out"; failures=$((failures + 1)); continue
  fi
  cp "$scratch/lib/clean-$lib.a" "$scratch/lib/lib$lib.a"
  "$ar" q "$scratch/lib/lib$lib.a" "$scratch/plant/planted$n.o"
  if check "$verdict" "$lib with a planted call of ${symbol:-a function below it}" && [ "$verdict" = fail ]; then
    if ! grep -q "$symbol" "$scratch/out" || ! grep -q "linkcheck_$lib" "$scratch/out"; then
      echo "FAIL: case $n: the failure does not name $symbol and linkcheck_$lib:"; cat "$scratch/out"
      failures=$((failures + 1))
    fi
  fi
  cp "$scratch/lib/clean-$lib.a" "$scratch/lib/lib$lib.a"
done <<TABLE
$cases
TABLE
check pass "the libraries with the planted files taken out again"

echo "linkcheck_test: the clean libraries and $n planted calls, $failures failed"
[ $failures = 0 ]
