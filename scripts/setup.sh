#!/bin/sh
# Installs what building and testing need on Debian 12 and prepares the Wine
# prefix. Idempotent: when everything is present it only checks and returns.
set -eu

top=$(cd "$(dirname "$0")/.." && pwd)

# Wine's X11 driver loads the X extensions at run time, so the packages do
# not pull them in: without XComposite a Direct3D child window (the saver's
# preview, the engine's sub-windows) fails in the X server.
PACKAGES="cmake make g++ clang lld git ccache python3
g++-mingw-w64-i686 g++-mingw-w64-x86-64
wine wine64 wine32:i386
libgl1:i386 libglx-mesa0:i386 libgl1-mesa-dri:i386
libgl1 libglx-mesa0 libgl1-mesa-dri
libxcomposite1:i386 libxrender1:i386 libxrandr2:i386 libxi6:i386
libxcursor1:i386 libxinerama1:i386 libxfixes3:i386
libxcomposite1 libxrender1 libxrandr2 libxi6 libxcursor1 libxinerama1 libxfixes3
xvfb xauth imagemagick x11-apps xdotool valgrind
googletest libgtest-dev libgmock-dev libbenchmark-dev libpng-dev"

as_root() {
  if [ "$(id -u)" = 0 ]; then "$@"; else sudo "$@"; fi
}

missing=""
for p in $PACKAGES; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "ok installed"; then
    missing="$missing $p"
  fi
done

if [ -n "$missing" ]; then
  echo "setup: installing$missing"
  if ! dpkg --print-foreign-architectures | grep -qx i386; then
    as_root dpkg --add-architecture i386
  fi
  as_root apt-get update -qq
  as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends $missing
fi

# One throw-away prefix for every Windows build of this tree. It is made by
# the 64-bit loader, which serves 32-bit programs as well where the host can
# run them.
"$top/scripts/wine-run.sh" --init "$top/build/wineprefix"
