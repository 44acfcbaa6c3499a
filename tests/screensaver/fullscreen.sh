# "/s" covers the whole screen, over a white window of another program, with
# black (or its console's sparse text on black), and ends with exit code 0
# on a key or a mouse move (the other input that ends it is checked inside
# one process by test_screensaver).
set -u
. "$(dirname "$0")/screen.sh"

run_windows "$work/host.txt" "$@" "$previewhost" 60
host=$last
poll 15 grep -q . "$work/host.txt" || fail "previewhost printed nothing"
read -r handle x y w h <"$work/host.txt"
white="${w}x${h}+${x}+${y}"
poll 10 screen_shows "$white" 1 || fail "the white host window is not shown"

screen_dark() {
  screenshot && awk -v m="$(mean_of "")" 'BEGIN { exit !(m < 0.2) }'
}

for closer in "key space" "mousemove_relative 30 30"; do
  run_windows "$work/saver.txt" "$@" "$saver" /s
  saverpid=$last
  poll 15 has_window '^Aerodrift Screensaver$' || fail "$closer: no saver window"
  poll 10 screen_dark || fail "$closer: the screen is not black ($(mean_of ""))"
  geometry=$(xdotool getwindowgeometry "$(window_named '^Aerodrift Screensaver$' | head -1)")
  echo "$geometry" | grep -q "Geometry: $(xdotool getdisplaygeometry | tr ' ' x)" ||
    fail "$closer: the saver window does not fill the screen: $geometry"
  # shellcheck disable=SC2086  # the closer is an xdotool command and its arguments
  xdotool $closer
  wait_end "$saverpid" 10
  [ "$code" = 0 ] || fail "$closer: exit code $code"
  poll 10 screen_shows "$white" 1 || fail "$closer: the saver's window stayed"
done
echo "fullscreen: a key and a mouse move end the saver"
