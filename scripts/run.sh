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
      end_saver "$saver" "$shots"
      break
    fi
    sleep "$shot_interval"
    if [ -n "$shots" ] && kill -0 "$saver" 2>/dev/null; then
      n=$((n + 1))
      import -window root "$shots/$(printf 'shot-%04d.png' "$n")" || true
    fi
  done
  wait "$saver" 2>/dev/null || true
  if [ -n "$shots" ]; then
    end_display_clients
  fi
}

# end_saver PID [SHOT-FOLDER]: on the run's own screen (with a shot folder)
# ends the saver as a user does, by moving the mouse (it then exits with
# 0); by a signal on the user's display, or when it is still there 10 s
# after the move.
end_saver() {
  if [ -n "${2:-}" ]; then
    xdotool mousemove_relative -- 40 40 >/dev/null 2>&1 || true
    waited=0
    while kill -0 "$1" 2>/dev/null && [ "$waited" -lt 10 ]; do
      sleep 1
      waited=$((waited + 1))
    done
  fi
  kill "$1" 2>/dev/null || true
}

# The Wine processes of this prefix on this display (the desktop process
# the saver started among them) end before the display does, each by its
# process number: a client that outlives its X server says "X connection
# to :N broken" as it dies. Programs of the prefix on other displays, and
# its server, which no display holds, run on.
end_display_clients() {
  for environ in /proc/[0-9]*/environ; do
    pid=${environ#/proc/}
    pid=${pid%/environ}
    [ "$pid" != "$$" ] || continue
    case $(readlink "/proc/$pid/exe" 2>/dev/null) in */wineserver*) continue ;; esac
    vars=$( { tr '\0' '\n' <"$environ"; } 2>/dev/null ) || continue
    if printf '%s\n' "$vars" | grep -qx "DISPLAY=$DISPLAY" &&
       printf '%s\n' "$vars" | grep -qx "WINEPREFIX=$top/build/wineprefix"; then
      kill "$pid" 2>/dev/null || true
    fi
  done
  sleep 1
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
  . "$top/scripts/winebuild.sh"
  wine_build run aerodrift sampledata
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
