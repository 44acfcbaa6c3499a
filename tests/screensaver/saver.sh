# "/s" on a copy of the sample folder: the console is on the screen from
# the start and shows the worker's progress until the first 3-D frame (the
# test prints when its first line, each new line and the first 3-D frame
# came, beside their budgets), the console shows the worker's states in
# order, the 3-D scene shows sky above ground, no error is
# written, and mouse moves end the saver within 3 s with exit code 0, in
# the landing and at random moments from the window's start on. A bad
# settings file is reported without a box, and the console's text on black
# stays while no demonstration can be prepared.
set -u
. "$(dirname "$0")/screen.sh"

copy_saver

run_windows "$work/saver.txt" "$@" "$work/aerodrift.scr" /s
saverpid=$last
watch_start saver
has_window '^Aerodrift Screensaver$' || fail "no saver window"

# The states, in the order the worker passes them, up to the landing.
console_text
printf '%s\n' '**** Initializing World ****' 'Reading airplane/ground/scenery templates.' \
  '**** Preparing Screen Saver ****' 'Reading Configuration....' 'Initialization Done.' \
  'Ready to go!' 'Preparing Simulation...' 'Field is loaded.' 'Preparation Done.' |
  lines_in_order || fail "console states: $(cat "$work/console.txt")"
[ ! -e "$work/aerodriftscsv/averr.txt" ] ||
  fail "an error was written: $(cat "$work/aerodriftscsv/averr.txt")"

stop_with_moves "$saverpid"
echo "saver: the scene, states in order, no error, mouse moves in the landing end it (${ended_ms} ms)"

# Mouse moves at a random moment of the first 12 s after the window
# appeared: while the world is read, the landing prepared or flown.
for run in 1 2 3; do
  run_windows "$work/saver.txt" "$@" "$work/aerodrift.scr" /s
  saverpid=$last
  poll 15 has_window '^Aerodrift Screensaver$' || fail "run $run: no saver window"
  moment=$(random_below 120)
  sleep "$((moment / 10)).$((moment % 10))"
  stop_with_moves "$saverpid"
  echo "saver: mouse moves $((moment / 10)).$((moment % 10)) s after the window appeared end it (${ended_ms} ms)"
done
[ ! -e "$work/aerodriftscsv/averr.txt" ] ||
  fail "an error was written: $(cat "$work/aerodriftscsv/averr.txt")"

# A bad settings line: the error goes to the error file (and the console),
# no box opens over the saver, and the worker goes on. The line stops the
# reading before any field, and the folder lists none either (a saver whose
# settings name no field takes the folder's first), so every preparation
# fails ("No field.") and the console stays on the screen.
printf 'NORMAL TRUE\nBOGUS LINE\n' >"$work/aerodriftscsv/driftscsv.cfg"
: >"$work/aerodriftscsv/scenery/scenery.lst"
run_windows "$work/saver2.txt" "$@" "$work/aerodrift.scr" /s
saverpid=$last
ready() { tr -d '\r' <"$work/saver2.txt" | grep -q '^Ready to go!$'; }
console_shown() { take_picture "$work/now.xwd" && shows console "$work/now.xwd" 32x24; }
poll 30 ready || fail "the worker stopped at a bad settings file: $(cat "$work/saver2.txt")"
grep -q "Unrecognized command: BOGUS" "$work/aerodriftscsv/averr.txt" 2>/dev/null ||
  fail "the error file does not tell of the bad line"
! has_window '^ERROR$' || fail "an error box opened over the saver"
poll 15 console_shown || { keep_picture "$work/now.xwd" saver-console; fail "the console is not shown"; }
tr -d '\r' <"$work/saver2.txt" | grep -q '^No field\.$' ||
  fail "the worker did not tell that it has no field: $(cat "$work/saver2.txt")"
xdotool key space
wait_end "$saverpid" 3
[ "$code" = 0 ] || fail "bad settings: exit code $code"
echo "saver: a bad settings file is reported in the error file, without a box; the console shows"
