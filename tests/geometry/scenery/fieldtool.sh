#!/bin/sh
# Runs the field tool on the in-house airfield and compares what it prints
# with the expected text (line ends of either system accepted).
#   fieldtool.sh TOOL DATA-FOLDER [EMULATOR...]
set -eu
tool=$1
data=$2
shift 2
out=$("$@" "$tool" "$data/AIRFIELD.FLD" 300 100 225 25 20 900 -50 2075 500 500 | tr -d '\r')
if [ "$out" != "$(cat "$data/airfield.expected")" ]; then
  printf '%s\n' "$out" | diff "$data/airfield.expected" - || true
  echo "fieldtool: the output differs from airfield.expected"
  exit 1
fi
# A field that does not read ends the tool with exit code 1.
if "$@" "$tool" "$data/NO_SUCH.FLD" >/dev/null 2>&1; then
  echo "fieldtool: a missing field file was not refused"
  exit 1
fi
echo "fieldtool: as expected"
