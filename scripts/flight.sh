#!/bin/sh
# Builds the engine's flight program and starts it under Wine on $DISPLAY,
# with the sample data folder the build generates.
#
#   scripts/flight.sh [ARGS...]
#
# ARGS are the flight program's own (tools/win32/flight.cpp), for example
#   scripts/flight.sh --keyboard
#   scripts/flight.sh --field SAMPLE_FIELD --start RW36 --airplane SAMPLE_NAVYJET
# --data FOLDER among them names another data folder (a Windows path, such
# as Z:/home/me/data) instead of the sample.
set -eu

top=$(cd "$(dirname "$0")/.." && pwd)

if [ -z "${DISPLAY:-}" ]; then
  echo "flight: no display (\$DISPLAY is not set): the flight program is flown at a screen" >&2
  exit 1
fi
"$top/scripts/setup.sh"
cd "$top"
. "$top/scripts/winebuild.sh"
wine_build flight flight sampledata

data=""
for arg in "$@"; do
  [ "$arg" != --data ] || data=given
done
if [ -z "$data" ]; then
  set -- --data "Z:$top/build/$preset/aerodriftscsv" "$@"
fi
exec "$top/scripts/wine-run.sh" "$loader" "$top/build/wineprefix" "$top/build/$preset/flight.exe" "$@"
