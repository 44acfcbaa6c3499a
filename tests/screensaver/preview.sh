# "/p HANDLE" puts the saver's window into a window of another program, sized
# to its client area, and ends the saver (exit code 0) with that window.
#
# The preview's black is not checked on the screen here: this Wine shows
# nothing that a process draws into a window of another process, so the
# picture of the preview is checked inside one process by test_screensaver.
set -u
. "$(dirname "$0")/screen.sh"

run_windows "$work/host.txt" "$@" "$previewhost" 2 "$(windows_path "$saver")"
host=$last
poll 15 grep -q '^preview' "$work/host.txt" || fail "no preview window: $(cat "$work/host.txt")"
read -r handle x y w h <"$work/host.txt"
[ "$(sed -n 2p "$work/host.txt")" = "preview $w $h" ] ||
  fail "the preview does not fill the ${w}x${h} area: $(sed -n 2p "$work/host.txt")"
screenshot
[ "$(mean_of "$((w + 100))x$((h + 100))+$((x - 50))+$((y - 50))")" != 0 ] ||
  fail "the host window is not shown"
wait_end "$host" 20
[ "$code" = 0 ] || fail "previewhost reports $code (3: the saver outlived its window)"
echo "preview: the saver's window fills the area and ends with it"
