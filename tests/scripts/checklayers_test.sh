#!/bin/sh
# The layer check on fixture trees: a clean tree passes, and each planted
# include of the table below gives the expected verdict (an upward include,
# a window-system header, a cycle between the folders of simulation/). A failing verdict
# must also name the planted file and line.
# Usage: checklayers_test.sh PATH/TO/checklayers.sh
set -u
check=$1
scratch=$(mktemp -d "${TMPDIR:-/tmp}/checklayers.XXXXXX") || exit 1
trap 'rm -rf "$scratch"' EXIT
failures=0

# A small tree in which every layer includes only what it may.
make_clean_tree() { # dir
  mkdir -p "$1/core" "$1/geometry/mesh" "$1/geometry/models" "$1/world" "$1/simulation" \
           "$1/autopilot" "$1/network" "$1/screensaver" "$1/platform/null" "$1/platform/win32" \
           "$1/installer"
  printf '#include <stdio.h>\n#include "core/kwresult.h"\n#include "kwlocal.h"\n' >"$1/core/kwa.cpp"
  printf '#include "core/kwa.h"\n#include "geometry/models/kwm.h"\n' >"$1/geometry/mesh/kwshell.cpp"
  printf '#include "../mesh/kwshell.h"\n' >"$1/geometry/models/kwm.cpp"
  printf '#include "geometry/mesh/kwshell.h"\n// #include "platform/avx.h"\n' >"$1/world/avw.cpp"
  mkdir -p "$1/simulation/camera" "$1/simulation/objects"
  printf '#include "world/avw.h"\n#include "simulation/camera/avc.h"\n' >"$1/simulation/avs.cpp"
  printf '#include "simulation/objects/avo.h"\n#include "avc.h"\n' >"$1/simulation/camera/avc.cpp"
  printf '#include "world/avw.h"\n' >"$1/simulation/objects/avo.cpp"
  printf '#include "simulation/avs.h"\n#include "world/avw.h"\n' >"$1/autopilot/ava.cpp"
  printf '#include "simulation/avs.h"\n#include "world/avw.h"\n' >"$1/network/avn.cpp"
  printf '#include <windows.h>\n#include "autopilot/ava.h"\n#include "network/avn.h"\n#include "platform/win32/x.h"\n' \
    >"$1/screensaver/saver.cpp"
  printf '#include "world/avw.h"\n#include "geometry/models/kwm.h"\n' >"$1/platform/null/avnull.cpp"
  printf '#include <windows.h>\n#include <d3d9.h>\n#include "platform/avp.h"\n' >"$1/platform/win32/avwin.cpp"
  printf '#include <windows.h>\n#include "core/kwstring.h"\n' >"$1/installer/inst.cpp"
}

# file | line planted at its end | expected verdict
cases='core/up.h|#include "geometry/kwvec.h"|fail
core/up.cpp|  #  include "world/avw.h"|fail
geometry/mesh/up.cpp|#include "platform/kwd3dbuffer.h"|fail
geometry/models/up.cpp|#include "../../platform/null/avnull.h"|fail
geometry/up.cpp|#include <Windows.h>|fail
geometry/up.cpp|#include <d3d9.h>|fail
world/up.cpp|#include "platform/avstdsink.h"|fail
world/up.cpp|#include "simulation/avs.h"|fail
simulation/up.cpp|#include "autopilot/ava.h"|fail
simulation/up.cpp|#include "network/avn.h"|fail
simulation/up.cpp|#include <d3dx9math.h>|fail
simulation/objects/up.cpp|#include "simulation/camera/avc.h"|fail
simulation/camera/up.h|#include "../avs.h"|fail
simulation/objects/up.cpp|#include "simulation/avs.h"|fail
autopilot/up.cpp|#include "network/avn.h"|fail
autopilot/up.cpp|#include "screensaver/saver.h"|fail
network/up.cpp|#include <winsock2.h>|fail
network/up.cpp|#include "platform/avnet.h"|fail
network/up.cpp|#include "autopilot/ava.h"|fail
platform/null/up.cpp|#include "screensaver/saver.h"|fail
platform/null/up.cpp|#include "simulation/avs.h"|fail
platform/up.cpp|#include "autopilot/ava.h"|fail
platform/win32/up.cpp|#include "network/avn.h"|fail
installer/up.cpp|#include "geometry/kwvec.h"|fail
world/up.cpp|#include "tests/support/testerrorsink.h"|fail
world/up.cpp|#include AV_PLATFORM_HEADER|fail
core/up.cpp|  #  include KW_HEADER(kwarray)|fail
screensaver/up.cpp|#include|fail
geometry/up.cpp|#include "core/kwarray.h|fail
network/up.cpp|#include <winsock2.h|fail
core/ok.cpp|#include"core/kwarray.h"|pass
core/ok.cpp|#  include	<stdio.h>|pass
core/ok.cpp|#include "core/kwarray.h"|pass
geometry/ok.cpp|#include "core/kwarray.h"|pass
simulation/ok.cpp|#include "geometry/models/kwm.h"|pass
simulation/ok.cpp|#include "simulation/objects/avo.h"|pass
simulation/camera/ok.cpp|#include "../objects/avo.h"|pass
simulation/objects/ok.cpp|#include "avo.h"|pass
platform/ok.cpp|#include "world/avw.h"|pass
screensaver/ok.cpp|#include "platform/avmessagebox.h"|pass
world/ok.cpp|/* #include "platform/avstdsink.h" */|pass'

make_clean_tree "$scratch/clean"
if ! sh "$check" "$scratch/clean" >"$scratch/out" 2>&1; then
  echo "FAIL: the clean tree is refused:"; cat "$scratch/out"; failures=$((failures + 1))
fi

# Each case plants its line into the clean tree and takes it out again.
tree=$scratch/clean
n=0
while IFS='|' read -r file line verdict; do
  n=$((n + 1))
  mkdir -p "$tree/${file%/*}"
  saved=$scratch/saved
  rm -f "$saved"
  [ -f "$tree/$file" ] && cp "$tree/$file" "$saved"
  printf '%s\n' "$line" >>"$tree/$file"
  lineno=$(wc -l <"$tree/$file")
  lineno=$((lineno + 0))
  if sh "$check" "$tree" >"$scratch/out" 2>&1; then got=pass; else got=fail; fi
  if [ -f "$saved" ]; then mv "$saved" "$tree/$file"; else rm -f "$tree/$file"; fi
  if [ "$got" != "$verdict" ]; then
    echo "FAIL: $file: '$line': expected $verdict, got $got"; cat "$scratch/out"
    failures=$((failures + 1))
  elif [ "$got" = fail ] && ! grep -q "^$file:$lineno: " "$scratch/out"; then
    echo "FAIL: $file: '$line': the report does not name $file:$lineno"; cat "$scratch/out"
    failures=$((failures + 1))
  fi
done <<TABLE
$cases
TABLE

echo "checklayers_test: $n planted includes and a clean tree, $failures failed"
[ $failures = 0 ]
