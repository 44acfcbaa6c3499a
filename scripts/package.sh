#!/bin/sh
# Makes the distribution folder a Windows user downloads: the installer, its
# script, the screen saver and the sample data folder. Double-clicking
# kwinstaller.exe in it installs the saver.
#
#   scripts/package.sh [--no-build] [--build DIR] [--data DIR] [OUT]
#
# By default it builds the shipped (32-bit) programs in build/windows,
# generates the sample data with the native generator, and writes
# build/distribution. --build names another Windows build, --data a sample
# folder made already, --no-build takes the programs as they are.
set -eu

top=$(cd "$(dirname "$0")/.." && pwd)
build=$top/build/windows
data=
do_build=1

while [ $# -gt 0 ]; do
  case $1 in
    --no-build) do_build=0; shift ;;
    --build) build=$2; shift 2 ;;
    --data) data=$2; shift 2 ;;
    -*) echo "usage: scripts/package.sh [--no-build] [--build DIR] [--data DIR] [OUT]" >&2; exit 2 ;;
    *) break ;;
  esac
done
out=${1:-$top/build/distribution}

if [ "$do_build" = 1 ]; then
  cd "$top"
  cmake --preset windows >/dev/null
  cmake --build --preset windows -j4 --target products
fi

if [ -z "$data" ]; then
  # The generator is platform-free: its native build writes the same folder.
  if [ "$do_build" = 1 ]; then
    cd "$top"
    cmake --preset native >/dev/null
    cmake --build --preset native -j4 --target makesampledata
  fi
  scratch=$(mktemp -d)
  trap 'rm -rf "$scratch"' EXIT
  data=$scratch/aerodriftscsv
  "$top/build/native/makesampledata" "$data" >/dev/null
fi

for f in "$build/kwinstaller.exe" "$build/aerodrift.scr" "$data/driftscsv.cfg"; do
  if [ ! -f "$f" ]; then
    echo "package: $f is missing" >&2
    exit 1
  fi
done

rm -rf "$out"
mkdir -p "$out"
cp "$build/kwinstaller.exe" "$build/aerodrift.scr" "$top/installer/kwinstaller.def" "$out/"
cp -R "$data" "$out/aerodriftscsv"
echo "package: $out"
