#!/bin/sh
# Runs a Windows program under Wine in the tree's throw-away prefix.
#   wine-run.sh LOADER PREFIX PROGRAM [ARGS...]   (CTest's emulator)
#   wine-run.sh --init PREFIX                     (create the prefix only)
#   wine-run.sh --warm PREFIX                     (start the prefix's server and desktop)
#   wine-run.sh --can-run-32                      (exit 0 when 32-bit code runs here)
set -eu

export WINEDEBUG="${WINEDEBUG:--all}"
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-winemenubuilder.exe=d;mscoree=d;mshtml=d}"

loader64=/usr/lib/wine/wine64
loader32=/usr/lib/wine/wine

# A first start that stops early (seen once on a loaded machine) can leave
# the registry and the update's timestamp written but the system folders
# empty: no program then loads kernel32, and Wine, finding the timestamp
# current, never fills them in. Such a prefix is updated until they are there.
has_system_files() {
  [ -f "$1/drive_c/windows/system32/kernel32.dll" ]
}

repair_prefix() {
  prefix=$1
  loader=$2
  tries=0
  while ! has_system_files "$prefix" && [ "$tries" -lt 3 ]; do
    tries=$((tries + 1))
    echo "wine-run.sh: $prefix has no system files; updating it (try $tries)" >&2
    WINEPREFIX=$prefix wineserver -k 2>/dev/null || true
    rm -f "$prefix/.update-timestamp"
    WINEPREFIX=$prefix "$loader" wineboot -u >/dev/null 2>&1 || true
    WINEPREFIX=$prefix wineserver -w 2>/dev/null || true
  done
  if ! has_system_files "$prefix"; then
    echo "wine-run.sh: $prefix still has no system files" >&2
  fi
}

init_prefix() {
  prefix=$1
  mkdir -p "$(dirname "$prefix")"
  # Several test programs may start at once: one creates the prefix.
  (
    flock 9
    loader=$loader64
    [ -x "$loader" ] || loader=$loader32
    made=""
    if [ ! -f "$prefix/system.reg" ]; then
      WINEPREFIX=$prefix "$loader" wineboot -i >/dev/null 2>&1 || true
      made=1
    fi
    repair_prefix "$prefix" "$loader"
    # The test screen has no window manager: a window left to one waits
    # for it as it shows and hides, a second or two each time (the
    # installer's tests took 93 s so, 3 s without). Windows of their own
    # show at once and look the same on a screen without frames. Prefixes
    # made before this get it too.
    if ! grep -q '^"Managed"="N"' "$prefix/user.reg" 2>/dev/null; then
      WINEPREFIX=$prefix "$loader" reg add 'HKCU\Software\Wine\X11 Driver' \
        /v Managed /d N /f >/dev/null 2>&1 || true
    fi
    # The registry reaches its files as the server ends.
    [ -z "$made" ] || WINEPREFIX=$prefix wineserver -w 2>/dev/null || true
  ) 9>"$prefix.lock"
}

# The first Wine program of a prefix starts its server and desktop process,
# which inherit that program's output and keep it open until they end: a
# test runner then waits for that test until every later one is done. Started
# here first, with no output of anyone's, they hold nothing. The server stays
# until 'wineserver -k'.
warm_prefix() {
  prefix=$1
  loader=$loader64
  [ -x "$loader" ] || loader=$loader32
  WINEPREFIX=$prefix wineserver -p </dev/null >/dev/null 2>&1 || true
  WINEPREFIX=$prefix "$loader" cmd.exe /c exit </dev/null >/dev/null 2>&1 || true
}

case "${1:-}" in
  --init)
    init_prefix "$2"
    exit 0 ;;
  --warm)
    init_prefix "$2"
    warm_prefix "$2"
    exit 0 ;;
  --can-run-32)
    # Some virtual machines run no 32-bit user code at all.
    "$loader32" --version >/dev/null 2>&1
    exit $? ;;
esac

loader=$1
prefix=$2
shift 2
init_prefix "$prefix"
export WINEPREFIX="$prefix"
exec "$loader" "$@"
