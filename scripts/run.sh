#!/bin/sh
# Builds the screen saver and runs it full screen under Wine ("aerodrift.scr /s").
#
#   scripts/run.sh [--seconds N]
#
# With $DISPLAY set it runs on that display until the saver ends (a key, a
# mouse button or a mouse move) or N seconds have passed. Without a display it
# runs on Xvfb and saves a screenshot every few seconds into a folder it
# names, until interrupted (Ctrl+C) or for N seconds.
set -eu

top=$(cd "$(dirname "$0")/.." && pwd)
shot_interval=3
seconds=0  # 0: no limit

usage() {
  echo "usage: scripts/run.sh [--seconds N]" >&2
  exit 2
}

# ---- the saver's run, on the display it is given --------------------------

# The saver finds its data folder, "aerodriftscsv", beside its program. The
# build generates the sample folder there (target sampledata, made by
# tools/makesampledata.cpp); the run only makes sure it is in place.
prepare_data_folder() {
  if [ ! -f "$1/aerodriftscsv/aircraft/aircraft.lst" ]; then
    echo "run: no data folder $1/aerodriftscsv (build the target sampledata)" >&2
    exit 1
  fi
}

# run_saver PROGRAM LOADER [SHOT-FOLDER]: runs the saver, taking screenshots
# into SHOT-FOLDER when given, until it ends or the time is up.
run_saver() {
  program=$1
  loader=$2
  shots=${3:-}
  prepare_data_folder "$(dirname "$program")"
  cd "$(dirname "$program")"
  "$top/scripts/wine-run.sh" "$loader" "$top/build/wineprefix" "$program" /s &
  saver=$!
  trap 'kill "$saver" 2>/dev/null; exit 130' INT TERM
  started=$(date +%s)
  n=0
  while kill -0 "$saver" 2>/dev/null; do
    if [ "$seconds" -gt 0 ] && [ $(($(date +%s) - started)) -ge "$seconds" ]; then
      kill "$saver" 2>/dev/null || true
      break
    fi
    sleep "$shot_interval"
    if [ -n "$shots" ] && kill -0 "$saver" 2>/dev/null; then
      n=$((n + 1))
      import -window root "$shots/$(printf 'shot-%04d.png' "$n")" || true
    fi
  done
  wait "$saver" 2>/dev/null || true
}

# contact_sheet FOLDER: one picture of all the screenshots, small and in
# order, written beside them as contact-sheet.png. Each shot is made small
# first: a long run's full-size shots together outgrow ImageMagick's memory
# limits.
contact_sheet() {
  set -- "$1" "$1"/shot-*.png
  [ -e "$2" ] || return 0
  folder=$1
  shift
  thumbs=$(mktemp -d)
  for shot in "$@"; do
    convert "$shot" -resize 256x192 "$thumbs/$(basename "$shot")" || { rm -rf "$thumbs"; return 1; }
  done
  montage "$thumbs"/shot-*.png -tile 8x -geometry 256x192+2+2 -background gray20 \
    "$folder/contact-sheet.png" &&
    echo "run: contact sheet $folder/contact-sheet.png"
  status=$?
  rm -rf "$thumbs"
  return $status
}

# ---- build, then run ------------------------------------------------------

main() {
  "$top/scripts/setup.sh"
  cd "$top"
  preset=windows
  loader=/usr/lib/wine/wine
  if ! "$top/scripts/wine-run.sh" --can-run-32; then
    echo "run: this host runs no 32-bit code; building and running the 64-bit saver (windows64)"
    preset=windows64
    loader=/usr/lib/wine/wine64
  fi
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j "$(nproc)" --target aerodrift sampledata
  program=$top/build/$preset/aerodrift.scr

  if [ -n "${DISPLAY:-}" ]; then
    echo "run: aerodrift.scr /s on $DISPLAY"
    run_saver "$program" "$loader"
  else
    shots=$top/build/screenshots/$(date +%Y%m%d-%H%M%S)
    mkdir -p "$shots"
    echo "run: no display; running on Xvfb, a screenshot every $shot_interval s into $shots"
    # Ctrl+C ends the run under xvfb-run; the summary below still follows.
    trap 'echo' INT
    xvfb-run -a -s "-screen 0 1024x768x24 -noreset" "$0" --on-display "$program" "$loader" "$shots" \
      --seconds "$seconds" || true
    trap - INT
    echo "run: $(ls "$shots" | wc -l) screenshots in $shots"
    contact_sheet "$shots"
  fi
}

while [ $# -gt 0 ]; do
  case $1 in
    --seconds)
      [ $# -ge 2 ] || usage
      case $2 in '' | *[!0-9]*) usage ;; esac
      seconds=$2
      shift 2 ;;
    --on-display)
      # Internal: the part of the run under xvfb-run.
      [ $# -ge 4 ] || usage
      program=$2 loader=$3 shots=$4
      shift 4
      [ $# -eq 0 ] || { [ "$1" = --seconds ] && [ $# -eq 2 ] && seconds=$2; } || usage
      run_saver "$program" "$loader" "$shots"
      exit 0 ;;
    *) usage ;;
  esac
done
main
