# Helpers of the saver's screen tests, sourced by each. The test is called as
#   sh TEST.sh SAVER PREVIEWHOST EMULATOR...
# where EMULATOR runs a Windows program (wine-run.sh with its loader and
# prefix). It runs on an X display (xvfb-run) and checks screenshots by pixel.

saver=$1
previewhost=$2
shift 2
work=$(mktemp -d)
started=""  # process ids this test started, ended on the way out

cleanup() {
  for p in $started; do kill "$p" 2>/dev/null; done
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# run_windows OUTPUT PROGRAM ARGS...: starts a Windows program in the
# background, its output into OUTPUT; sets $last to its process id.
run_windows() {
  out=$1
  shift
  : >"$out"  # there from now on, for those who read it at once
  "$@" >"$out" 2>&1 &
  last=$!
  started="$started $last"
}

# The Windows form of a host path (the host's root is drive Z:).
windows_path() {
  printf 'Z:%s' "$1" | tr / '\\'
}

# poll SECONDS COMMAND...: retries COMMAND every 0.2 s until it succeeds;
# fails when it has not within SECONDS.
poll() {
  tries=$(($1 * 5))
  shift
  while ! "$@"; do
    tries=$((tries - 1))
    [ $tries -gt 0 ] || return 1
    sleep 0.2
  done
}

# A started process that ended stays a zombie (state Z) until waited for.
is_running() {
  [ -r "/proc/$1/stat" ] || return 1
  case $(sed 's/.*) //' "/proc/$1/stat" 2>/dev/null) in
    "" | Z*) return 1 ;;
    *) return 0 ;;
  esac
}
is_ended() { ! is_running "$1"; }

# wait_end PID SECONDS: waits for a started process; sets $code to its exit
# code.
wait_end() {
  poll "$2" is_ended "$1" || fail "process $1 still runs after $2 s"
  wait "$1"
  code=$?
}

# window_named REGEX: ids of the visible X windows whose name matches.
window_named() {
  xdotool search --onlyvisible --name "$1" 2>/dev/null
}
has_window() { [ -n "$(window_named "$1")" ]; }

screenshot() {
  import -window root "$work/shot.png"
}

# mean_of GEOMETRY: the mean brightness (0 black .. 1 white) of a part of
# the last screenshot, e.g. 300x200+150+150; "" for the whole screen.
mean_of() {
  if [ -n "$1" ]; then
    convert "$work/shot.png" -crop "$1" +repage -format '%[fx:mean]' info:
  else
    convert "$work/shot.png" -format '%[fx:mean]' info:
  fi
}

# screen_shows GEOMETRY MEAN: the part is uniformly black (0) or white (1).
screen_shows() {
  screenshot && [ "$(mean_of "$1")" = "$2" ]
}

# ---- a saver on a copy of the sample folder, and its pictures -------------

# copy_saver: the saver and a copy of its sample folder in $work, by day,
# seen from the cockpit (where the horizon crosses the picture), without
# clouds, fog, shadows and smoke, which these checks do not look at and
# which slow Wine's software rendering down.
copy_saver() {
  cp "$saver" "$work/aerodrift.scr"
  cp -r "$(dirname "$saver")/aerodriftscsv" "$work/aerodriftscsv"
  rm -f "$work/aerodriftscsv/averr.txt"
  set_setting ENVIRON DAY
  for view in ILSVIEW AIRTOGNDVIEW GNDTOAIRVIEW AIRTOAIRVIEW AIRFROMAIRVIEW OUTSIDEVIEW; do
    set_setting $view FALSE
  done
  set_setting COCKPITVIEW TRUE
  for option in DRAWCLOUD DRAWFOG__ DRWSHADOW; do
    set_option config/flight.cfg $option FALSE
  done
  set_option config/flight.cfg SMOKETYPE NULL
  field_colours
}

# set_option FILE KEYWORD VALUE: the keyword's line of a file of the copy.
set_option() {
  grep -q "^$2 " "$work/aerodriftscsv/$1" || fail "no $2 in $1"
  sed -i "s/^$2 .*/$2 $3/" "$work/aerodriftscsv/$1"
}
set_setting() { set_option driftscsv.cfg "$1" "$2"; }

# The colours the day's sky and ground are drawn in: the field's SKY and
# GND, and the colours of its map (the land around the runway), leaving
# out the map's blues near the sky's (runway lights) and its greys and
# whites (runway and markings), which the airplane's own nose shares.
field_colours() {
  awk '$1 == "SKY" { print "sky", $2, $3, $4 }
       $1 == "GND" || $1 == "COL" { print "ground", $2, $3, $4 }' \
    "$work"/aerodriftscsv/scenery/*.fld | sort -u | awk '
    function spread(r, g, b) { return (r > g ? (r > b ? r : b) : (g > b ? g : b)) - (r < g ? (r < b ? r : b) : (g < b ? g : b)) }
    $1 == "sky" { sky = $0; sr = $2; sg = $3; sb = $4; next }
    { ground[$0] = 1; r[$0] = $2; g[$0] = $3; b[$0] = $4 }
    END { print sky
          for (c in ground)
            if ((r[c] - sr) ^ 2 + (g[c] - sg) ^ 2 + (b[c] - sb) ^ 2 > 90 ^ 2 && spread(r[c], g[c], b[c]) > 30) print c }' \
    >"$work/colours.txt"
  grep -q '^sky ' "$work/colours.txt" && grep -q '^ground ' "$work/colours.txt" ||
    fail "the sample field names no sky or ground colour"
}

# take_picture FILE [X-WINDOW]: the screen, or one X window, as an X
# window dump. The screen's is quicker to take with xwd; a window's is
# taken from the window's own content, which import reads also for a window
# that is not on the screen.
take_picture() {
  if [ -n "${2:-}" ]; then
    import -window "$2" "xwd:$1" 2>/dev/null
  else
    xwd -root -silent >"$1" 2>/dev/null
  fi
}

# cells FILE COLUMNSxROWS: the picture's mean colours in a grid of cells,
# one line "COLUMN ROW R G B" (0..255) a cell.
cells() {
  convert "xwd:$1" -depth 8 -scale "$2!" txt:- |
    awk -F '[,:() ]+' 'NR > 1 { print $1, $2, $3, $4, $5 }'
}

# shows WHAT FILE COLUMNSxROWS: whether the picture shows
#   console  the console's text on black: most cells black, some lit (one
#            line of text lights its cells only a little, about 20 of 255);
#   scene    sky above ground: most cells of the upper quarter in the sky's
#            colour, and a fifth of the lower half in a ground colour.
# A cell takes the colour it lies within 45 of (of 255 a channel).
shows() {
  cells "$2" "$3" | shows_cells "$1" "${3#*x}"
}

# shows_cells WHAT ROWS: as shows, for the cells on standard input.
shows_cells() {
  awk -v what="$1" -v rows="$2" -v colours="$work/colours.txt" '
    BEGIN { while ((getline line < colours) > 0) { split(line, f, " ");
              n++; kind[n] = f[1]; cr[n] = f[2]; cg[n] = f[3]; cb[n] = f[4] } }
    { cell++
      top = $2 < rows / 4; bottom = $2 >= rows / 2
      tops += top; bottoms += bottom
      m = $3 > $4 ? $3 : $4; m = m > $5 ? m : $5
      black += m < 8; lit += m >= 8
      seen = ""
      for (i = 1; i <= n; i++)
        if (($3 - cr[i]) ^ 2 + ($4 - cg[i]) ^ 2 + ($5 - cb[i]) ^ 2 < 45 ^ 2) seen = kind[i]
      sky += top && seen == "sky"; ground += bottom && seen == "ground" }
    END { if (what == "console") ok = black >= 0.8 * cell && lit >= 3
          else ok = sky >= 0.6 * tops && ground >= 0.2 * bottoms
          # A picture that could not be taken or read has no cells: it shows
          # nothing, not everything.
          exit !(cell > 0 && ok) }'
}

# keep_picture FILE NAME: keeps a picture of the test beside the build's
# other test pictures (testresults/saver/NAME.png).
keep_picture() {
  kept="$(dirname "$saver")/testresults/saver"
  mkdir -p "$kept" && convert "xwd:$1" "$kept/$2.png" 2>/dev/null
}

# console_text: the saver's output so far, with the system's line ends
# taken off, in $work/console.txt.
console_text() { tr -d '\r' <"$work/saver.txt" >"$work/console.txt"; }

# lines_in_order: the lines of standard input appear in the console text
# in this order (others between them).
lines_in_order() {
  awk -v file="$work/console.txt" '
    BEGIN { while ((getline line < file) > 0) lines[++n] = line }
    { want = $0; found = 0
      for (; at <= n; at++) if (lines[at] == want) { found = 1; at++; break }
      if (!found) { print "missing or out of order: " want; bad = 1; exit } }
    END { exit bad }'
}

# random_below N: a number from 0 to N - 1 from the system's random source,
# so that each run tries other moments (the test prints the ones it used).
random_below() {
  echo $(($(od -An -N2 -tu2 /dev/urandom) % $1))
}

# stop_with_moves PID: four mouse moves in quick succession, up to 0.2 s
# apart; the saver must end within 3 s of the first, with exit code 0.
stop_with_moves() {
  first=$(date +%s%N)
  (
    step=40
    for gap in $(random_below 200) $(random_below 200) $(random_below 200) 0; do
      xdotool mousemove_relative -- $step $step
      step=$((-step))
      sleep "0.$(printf %03d "$gap")"
    done
  ) &
  mover=$!
  while is_running "$1" && [ $((($(date +%s%N) - first) / 1000000)) -lt 3000 ]; do
    sleep 0.1
  done
  ended_ms=$((($(date +%s%N) - first) / 1000000))
  wait "$mover"
  is_ended "$1" || fail "the saver still runs 3 s after the mouse moved"
  wait "$1"
  code=$?
  [ "$code" = 0 ] || fail "mouse moves: exit code $code"
}

# watch_start NAME: from the saver's start (just started) to its first 3-D
# frame, pictures of the screen as fast as they can be taken: when the
# console's first line came, the longest wait for a new console picture (a
# new line) up to the first 3-D frame, and when that came, each in seconds
# from the start beside its budget (2 s, 2 s, 6 s on two free cores). The
# times are printed, not tested, as the machine's load sets them; the test
# fails when the console never shows before the first 3-D frame. The first
# 3-D picture is kept as NAME-scene; after 60 s without one the last
# picture as NAME-last.
watch_start() {
  begun=$(date +%s%N)
  first=""
  changed=""
  longest=0
  states=0
  signature=""
  while :; do
    take_picture "$work/now.xwd"
    at=$((($(date +%s%N) - begun) / 1000000))
    cells "$work/now.xwd" 32x24 >"$work/cells.txt"
    if shows_cells scene 24 <"$work/cells.txt"; then
      break
    fi
    if [ $at -ge 60000 ]; then
      keep_picture "$work/now.xwd" "$1-last"
      console_text
      fail "no sky above ground within 60 s (the last picture is in testresults/saver); the console ends:
$(tail -8 "$work/console.txt")"
    fi
    if shows_cells console 24 <"$work/cells.txt"; then
      now=$(md5sum <"$work/cells.txt")
      if [ -z "$first" ]; then
        first=$at
        changed=$at
      elif [ "$now" != "$signature" ]; then
        [ $((at - changed)) -le $longest ] || longest=$((at - changed))
        changed=$at
      fi
      [ "$now" = "$signature" ] || states=$((states + 1))
      signature=$now
    fi
  done
  keep_picture "$work/now.xwd" "$1-scene"
  [ -n "$first" ] || fail "the console never showed before the first 3-D frame"
  [ $((at - changed)) -le $longest ] || longest=$((at - changed))
  seconds() { printf '%d.%02d' $(($1 / 1000)) $(($1 % 1000 / 10)); }
  echo "saver start: console's first line after $(seconds "$first") s (budget 2 s), a new console line at most" \
    "$(seconds "$longest") s apart (budget 2 s, $states pictures), first 3-D frame after $(seconds "$at") s (budget 6 s)"
}

# wait_for_scene NAME: a picture of the screen every second until one shows
# sky above ground, kept as NAME-scene; fails after 60 s, keeping the last
# picture as NAME-last.
wait_for_scene() {
  looked_from=$(date +%s)
  until take_picture "$work/now.xwd" && shows scene "$work/now.xwd" 32x24; do
    if [ $(($(date +%s) - looked_from)) -ge 60 ]; then
      keep_picture "$work/now.xwd" "$1-last"
      console_text
      fail "no sky above ground within 60 s (the last picture is in testresults/saver); the console ends:
$(tail -8 "$work/console.txt")"
    fi
    sleep 1
  done
  keep_picture "$work/now.xwd" "$1-scene"
}
