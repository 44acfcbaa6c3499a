#!/bin/sh
# Soak run of the screen saver under Wine, by hand (not in the test command):
#
#   bench/saversoak.sh [--minutes N] [--short]
#
# Runs "aerodrift.scr /s" from the Windows build (the 64-bit one where this
# host runs no 32-bit code) on a copy of its sample folder, on Xvfb at
# 1024 x 768, for N minutes (30 by default). Every minute it samples the
# saver process's resident memory; at the end it prints the samples, the
# time from the start to the first 3-D frame and the frames per second,
# each beside its budget, and whether the memory stayed flat after the
# tenth demonstration. The figures come from the saver's statistics file
# (the variable AERODRIFT_STATS names it). The run has a Wine prefix of its
# own, in its folder (removed at the end), so that runs side by side and the
# test command do not disturb it. --short flies only the sample's quickest
# landing to end (the navy jet alone onto the carrier, two and a half
# minutes), so that a run reaches ten demonstrations sooner.
set -eu

top=$(cd "$(dirname "$0")/.." && pwd)
minutes=30
short=0
budget_first_frame=6   # s from the start
budget_fps=30          # frames per second, frame at most 33 ms

usage() {
  echo "usage: bench/saversoak.sh [--minutes N] [--short]" >&2
  exit 2
}

# ---- on the display: the saver's run and its samples ----------------------

# soak FOLDER PROGRAM LOADER: runs the copy in FOLDER, writes samples.txt
# ("MINUTE DEMONSTRATIONS RSS-KB") and started.txt (the start, ms since 1970).
soak() {
  folder=$1
  export AERODRIFT_STATS="Z:$folder/stats.txt"
  date +%s%3N >"$folder/started.txt"
  "$top/scripts/wine-run.sh" "$3" "$folder/prefix" "$2" /s >"$folder/saver.txt" 2>&1 &
  saver=$!
  trap 'kill "$saver" 2>/dev/null; exit 130' INT TERM
  minute=0
  while [ "$minute" -lt "$minutes" ] && kill -0 "$saver" 2>/dev/null; do
    sleep 60
    minute=$((minute + 1))
    rss=$(awk '/^VmRSS:/ { print $2 }' "/proc/$saver/status" 2>/dev/null || echo 0)
    demos=$(grep -c '^demo ' "$folder/stats.txt" 2>/dev/null || true)
    echo "$minute ${demos:-0} ${rss:-0}" >>"$folder/samples.txt"
    echo "saversoak: minute $minute, ${demos:-0} demonstrations ended, resident ${rss:-0} kB"
  done
  if kill -0 "$saver" 2>/dev/null; then
    kill "$saver" 2>/dev/null || true
    wait "$saver" 2>/dev/null || true
  else
    # It ended by itself: a saver only ends on input, so this is a failure.
    code=0
    wait "$saver" 2>/dev/null || code=$?
    echo "$minute $code" >"$folder/ended.txt"
  fi
  WINEPREFIX=$folder/prefix wineserver -k 2>/dev/null || true
  rm -rf "$folder/prefix" "$folder/prefix.lock"  # 700 MB; the report needs none of it
}

# ---- the figures ----------------------------------------------------------

report() {
  folder=$1
  if [ -s "$folder/ended.txt" ]; then
    read -r at code <"$folder/ended.txt"
    echo
    echo "THE SAVER ENDED BY ITSELF in minute $((at + 1)) with exit code $code; its output ends:"
    tr -d '\r' <"$folder/saver.txt" | tail -n 5
  fi
  echo
  echo "minute  demonstrations  resident MB"
  awk '{ printf "%6d  %14d  %11.1f\n", $1, $2, $3 / 1024 }' "$folder/samples.txt"
  echo
  first=$(awk '$1 == "first-frame" { print $2 }' "$folder/stats.txt" 2>/dev/null || true)
  if [ -n "$first" ]; then
    awk -v ms=$((first - $(cat "$folder/started.txt"))) -v b="$budget_first_frame" \
      'BEGIN { printf "time to the first 3-D frame     %8.1f s   (budget %d s)\n", ms / 1000, b }'
  else
    echo "time to the first 3-D frame     none drawn"
  fi
  awk -v b="$budget_fps" '$1 == "demo" { n++; frames += $2; s += $3; step += $4 }
    END { if (n == 0) { print "frames per second               no demonstration ended"; exit }
          printf "frames per second               %8.1f     (budget %d; over %d demonstrations)\n", frames / s, b, n
          printf "frame time without the pause    %8.1f ms  (budget %.0f ms)\n", step / frames * 1000, 1000 / b }' \
    "$folder/stats.txt" 2>/dev/null || true
  # A demonstration ends within its 300 s ceiling and the next is prepared
  # in seconds: a count that stands still longer means the saver hangs.
  awk '$2 != count { count = $2; since = $1 } { last = $1 }
    END { if (last - since > 7)
            printf "THE SAVER HUNG: no demonstration ended after minute %d (%d ended)\n", since, count }' \
    "$folder/samples.txt"
  # Memory: the sample after the tenth demonstration ended against the last.
  awk '$2 >= 10 && !tenth { tenth = $3; at = $1 } { last = $3; end = $1; demos = $2 }
    END { if (!tenth) { printf "memory after the 10th demonstration: only %d ended; run longer (--minutes)\n", demos; exit }
          printf "memory after the 10th demonstration %.1f MB (minute %d), at the end %.1f MB (minute %d):", tenth / 1024, at, last / 1024, end
          printf " %+.1f MB (budget: flat)\n", (last - tenth) / 1024 }' "$folder/samples.txt"
}

# ---- build, copy, run -----------------------------------------------------

main() {
  cd "$top"
  preset=windows
  loader=/usr/lib/wine/wine
  if ! "$top/scripts/wine-run.sh" --can-run-32; then
    preset=windows64
    loader=/usr/lib/wine/wine64
  fi
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j 4 --target aerodrift sampledata >/dev/null
  folder=$(mktemp -d)
  # A prefix of the run's own: a second Wine program in a shared prefix
  # takes the saver's activation away, and the saver ends.
  "$top/scripts/wine-run.sh" --init "$folder/prefix"
  cp "build/$preset/aerodrift.scr" "$folder/aerodrift.scr"
  cp -r "build/$preset/aerodriftscsv" "$folder/aerodriftscsv"
  if [ "$short" = 1 ]; then
    settings="$folder/aerodriftscsv/driftscsv.cfg"
    sed -i -e 's/^FORMATION .*/FORMATION FALSE/' -e 's/^NORMAL .*/NORMAL FALSE/' \
      -e 's/^CARRIER .*/CARRIER TRUE/' -e 's/^EXTRAAIRPLANE .*/EXTRAAIRPLANE FALSE/' -e '/^AIRCAR /d' "$settings"
    echo "AIRCAR SAMPLE_NAVYJET" >>"$settings"
  fi
  echo "saversoak: $preset saver for $minutes minutes in $folder"
  xvfb-run -a -s "-screen 0 1024x768x24 -noreset" "$0" --on-display "$folder" "$folder/aerodrift.scr" "$loader" \
    --minutes "$minutes" || true
  report "$folder"
}

while [ $# -gt 0 ]; do
  case $1 in
    --minutes)
      [ $# -ge 2 ] || usage
      case $2 in '' | *[!0-9]* | 0) usage ;; esac
      minutes=$2
      shift 2 ;;
    --short)
      short=1
      shift ;;
    --on-display)
      # Internal: the part of the run under xvfb-run.
      [ $# -eq 6 ] && [ "$5" = --minutes ] || usage
      minutes=$6
      soak "$2" "$3" "$4"
      exit 0 ;;
    *) usage ;;
  esac
done
main
