# "/c" and no argument show the configuration dialog; Enter (OK) and Escape
# (Cancel) close it and the program ends with exit code 0.
set -u
. "$(dirname "$0")/screen.sh"

# On a copy of the program and its data folder: OK writes the settings.
cp "$saver" "$work/aerodrift.scr"
[ -d "$(dirname "$saver")/aerodriftscsv" ] && cp -r "$(dirname "$saver")/aerodriftscsv" "$work/"
saver=$work/aerodrift.scr

dialog='^Aerodrift Screensaver$'
for row in "/c Return" "- Escape"; do
  option=${row% *}
  key=${row#* }
  if [ "$option" = - ]; then
    run_windows "$work/saver.txt" "$@" "$saver"
  else
    run_windows "$work/saver.txt" "$@" "$saver" "$option"
  fi
  saverpid=$last
  poll 15 has_window "$dialog" || fail "$row: no configuration dialog"
  id=$(window_named "$dialog" | head -1)
  # The dialog face is a light grey, never the black of the saver.
  import -window "$id" "$work/shot.png"
  mean=$(mean_of "")
  awk -v m="$mean" 'BEGIN { exit !(m > 0.5) }' || fail "$row: the dialog looks dark ($mean)"
  xdotool windowfocus "$id" key "$key"
  wait_end "$saverpid" 20
  [ "$code" = 0 ] || fail "$row: exit code $code"
done
echo "configure: the dialog opens and closes"
