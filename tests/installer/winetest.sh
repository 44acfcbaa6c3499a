#!/bin/sh
# Runs the installer's Wine tests in a prefix made afresh for the run: they
# write the registry and make shortcuts, which no other test may see.
#   winetest.sh LOADER PREFIX PROGRAM [ARGS...]
set -eu
loader=$1
prefix=$2
shift 2
top=$(cd "$(dirname "$0")/../.." && pwd)
export WINEDEBUG=-all
export WINEDLLOVERRIDES="winemenubuilder.exe=d;mscoree=d;mshtml=d"
WINEPREFIX=$prefix wineserver -k 2>/dev/null || true
rm -rf "$prefix"
status=0
"$top/scripts/wine-run.sh" "$loader" "$prefix" "$@" || status=$?
WINEPREFIX=$prefix wineserver -k 2>/dev/null || true
exit $status
