# "/s" on a copy of the sample data folder: the console shows the worker's
# states in order, no error is written, the screen shows the console's text
# on black, and a mouse move ends the saver within 3 s with exit code 0. A bad
# settings file is reported without a box.
set -u
. "$(dirname "$0")/screen.sh"

cp "$saver" "$work/aerodrift.scr"
cp -r "$(dirname "$saver")/aerodriftscsv" "$work/aerodriftscsv"
rm -f "$work/aerodriftscsv/averr.txt"

run_windows "$work/saver.txt" "$@" "$work/aerodrift.scr" /s
saverpid=$last
poll 15 has_window '^aerodrift$' || fail "no saver window"

# The states, in the order the worker passes them, up to a demonstration
# that started or a retry.
states='**** Initializing World ****
Reading airplane/ground/scenery templates.
**** Preparing Screen Saver ****
Reading Configuration....
Initialization Done.
Ready to go!
Preparing Simulation...
Field is loaded.'
# The program's output with the system's line ends.
console() { tr -d '\r' <"$work/saver.txt" >"$work/console.txt"; }
went_round() {
  console && { grep -q '^Preparation Done\.$' "$work/console.txt" ||
    [ "$(grep -c '^Preparing Simulation\.\.\.$' "$work/console.txt")" -ge 2 ]; }
}
poll 30 went_round || fail "the worker did not go round: $(cat "$work/saver.txt")"
printf '%s\n' "$states" | awk -v file="$work/console.txt" '
  BEGIN { while ((getline line < file) > 0) lines[++n] = line }
  { want = $0; found = 0
    for (; at <= n; at++) if (lines[at] == want) { found = 1; at++; break }
    if (!found) { print "missing or out of order: " want; bad = 1; exit } }
  END { exit bad }' || fail "console states: $(cat "$work/saver.txt")"

[ ! -e "$work/aerodriftscsv/averr.txt" ] ||
  fail "an error was written: $(cat "$work/aerodriftscsv/averr.txt")"

# Text on black: dark on the whole, but not empty.
screenshot
mean=$(mean_of "")
awk -v m="$mean" 'BEGIN { exit !(m > 0.002 && m < 0.2) }' || fail "the console is not shown ($mean)"

xdotool mousemove_relative 40 40
wait_end "$saverpid" 3
[ "$code" = 0 ] || fail "exit code $code"
echo "saver: states in order, no error, a mouse move ends it"

# A bad settings line: the error goes to the error file (and the console),
# no box opens over the saver, and the worker goes on.
printf 'NORMAL TRUE\nBOGUS LINE\n' >"$work/aerodriftscsv/driftscsv.cfg"
run_windows "$work/saver2.txt" "$@" "$work/aerodrift.scr" /s
saverpid=$last
ready() { tr -d '\r' <"$work/saver2.txt" | grep -q '^Ready to go!$'; }
poll 30 ready || fail "the worker stopped at a bad settings file: $(cat "$work/saver2.txt")"
grep -q "Unrecognized command: BOGUS" "$work/aerodriftscsv/averr.txt" 2>/dev/null ||
  fail "the error file does not tell of the bad line"
! has_window '^ERROR$' || fail "an error box opened over the saver"
xdotool key space
wait_end "$saverpid" 3
[ "$code" = 0 ] || fail "bad settings: exit code $code"
echo "saver: a bad settings file is reported in the error file, without a box"
