# A bad command line ends the saver with a non-zero exit code and no window.
set -u
. "$(dirname "$0")/screen.sh"

for args in "/p 999999" "/p xyz" "/p" "/c:999999" "/x"; do
  # shellcheck disable=SC2086  # the row is the saver's argument list
  run_windows "$work/saver.txt" "$@" "$saver" $args
  saverpid=$last
  for _ in $(seq 50); do
    is_running "$saverpid" || break
    ! has_window '^Aerodrift Screensaver$' || fail "$args: a window appeared"
    sleep 0.2
  done
  wait_end "$saverpid" 10
  [ "$code" != 0 ] || fail "$args: exit code 0"
done
echo "badcommand: refused without a window"
