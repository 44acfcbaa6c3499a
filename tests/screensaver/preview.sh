# "/p HANDLE" puts the saver's window into a window of another program,
# sized to its client area; the saver's 3-D scene, sky above ground, shows
# on the screen in that area, and the saver ends (exit code 0) with that
# window.
#
# Wine shows on the screen nothing that a process draws into a window of
# another process (the saver's drawing would land in an X window of its
# own, off the screen); there the framework lays a window of the saver's
# own over the area, so what the screen shows there is checked.
set -u
. "$(dirname "$0")/screen.sh"

copy_saver
run_windows "$work/host.txt" "$@" "$previewhost" 25 "$(windows_path "$work/aerodrift.scr")"
host=$last
poll 15 grep -q '^preview' "$work/host.txt" || fail "no preview window: $(cat "$work/host.txt")"
tr -d '\r' <"$work/host.txt" >"$work/lines.txt"
read -r handle x y w h <"$work/lines.txt"
# The saver's own output shares the host's.
[ "$(grep '^preview ' "$work/lines.txt")" = "preview $w $h" ] ||
  fail "the preview does not fill the ${w}x${h} area: $(grep '^preview ' "$work/lines.txt")"
screenshot
[ "$(mean_of "$((w + 100))x$((h + 100))+$((x - 50))+$((y - 50))")" != 0 ] ||
  fail "the host window is not shown"

# The host's area as the screen shows it.
preview_scene() {
  take_picture "$work/screen.xwd" &&
    convert "xwd:$work/screen.xwd" -crop "${w}x${h}+${x}+${y}" +repage "xwd:$work/preview.xwd" &&
    shows scene "$work/preview.xwd" "$((w / 10))x$((h / 10))"
}
poll 20 preview_scene || fail "no sky above ground in the preview within 20 s"
keep_picture "$work/preview.xwd" preview-scene

wait_end "$host" 40
# On a failure: what the host saw of the saver's end, and the saver's last
# words (the console lines and what the C runtime says as it aborts).
saver_output() {
  tr -d '\r' <"$1" | tail -20 >&2
  cat "$work/aerodriftscsv/averr.txt" >&2 2>/dev/null
}
if [ "$code" != 0 ]; then
  saver_output "$work/host.txt"
  fail "previewhost reports $code (the host's last line says how the saver ended)"
fi

# The host may go at any moment: while the saver reads its world, prepares a
# landing or flies it. A random lifetime each run (printed).
seconds=$(($(random_below 12) + 1))
echo "a host of $seconds s"
run_windows "$work/short.txt" "$@" "$previewhost" "$seconds" "$(windows_path "$work/aerodrift.scr")"
wait_end "$last" 40
# A saver that comes after its host has gone refuses the dead window (1).
if [ "$code" = 1 ] && ! grep -q '^preview \|cannot start' "$work/short.txt"; then
  echo "the saver came after its host"
elif [ "$code" != 0 ]; then
  saver_output "$work/short.txt"
  fail "a host of $seconds s reports $code"
fi
echo "preview: the saver's window fills the area, the screen shows sky above ground there, and it ends with it, also after $seconds s"
