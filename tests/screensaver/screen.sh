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
