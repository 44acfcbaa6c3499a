# One landing demonstration runs to its end and the next one begins: "/s" on
# a copy of the sample folder set to carrier landings of the navy jet alone
# (the quickest to end: it rests on the deck in two and a half minutes),
# by day. The 3-D scene shows sky above ground, the console's states
# follow in order through the end of the first landing into the second, no
# error is written, and mouse moves at a random moment of the second
# preparation or landing end the saver within 3 s with exit code 0.
set -u
. "$(dirname "$0")/screen.sh"

copy_saver
set_setting NORMAL FALSE
set_setting FORMATION FALSE
set_setting CARRIER TRUE
set_setting EXTRAAIRPLANE FALSE
sed -i '/^AIRCAR /d' "$work/aerodriftscsv/driftscsv.cfg"
echo "AIRCAR SAMPLE_NAVYJET" >>"$work/aerodriftscsv/driftscsv.cfg"

run_windows "$work/saver.txt" "$@" "$work/aerodrift.scr" /s
saverpid=$last
launched=$(date +%s)
poll 15 has_window '^Aerodrift Screensaver$' || fail "no saver window"

wait_for_scene demo

# The landing ends, and the next demonstration is prepared.
next_began() {
  console_text
  grep -A 1000 '^Terminating Simulation$' "$work/console.txt" | grep -q '^Preparing Simulation\.\.\.$' &&
    return 0
  is_running "$saverpid" || fail "the saver ended before the next demonstration began: $(cat "$work/console.txt")"
  return 1
}
poll 200 next_began || fail "no demonstration ended and the next began within 200 s: $(cat "$work/console.txt")"
printf '%s\n' 'Ready to go!' 'Preparing Simulation...' 'Field is loaded.' 'Preparation Done.' \
  'Terminating Simulation' 'Unpreparing Templates to save memory.' 'Done.' 'Preparing Simulation...' |
  lines_in_order || fail "console states: $(cat "$work/console.txt")"
! grep -q '^Cannot Prepare Simulation' "$work/console.txt" || fail "a preparation failed: $(cat "$work/console.txt")"
[ ! -e "$work/aerodriftscsv/averr.txt" ] ||
  fail "an error was written: $(cat "$work/aerodriftscsv/averr.txt")"
echo "demo: sky above ground, a landing ran to its end and the next began $(($(date +%s) - launched)) s after the start"

moment=$(random_below 40)
sleep "$((moment / 10)).$((moment % 10))"
stop_with_moves "$saverpid"
echo "demo: mouse moves $((moment / 10)).$((moment % 10)) s into the next demonstration end it (${ended_ms} ms)"
