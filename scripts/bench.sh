#!/bin/sh
# Builds the benchmarks natively, optimised, and runs them (all, or the
# named ones: scripts/bench.sh srf png). The SRF benchmark reads the same
# mesh as Wavefront OBJ with two mesh-import libraries of the distribution,
# installed here when missing (Debian's libtinyobjloader-dev and
# libassimp-dev); the PNG benchmark measures against libpng-dev, which
# setup installs. No product and no test needs them.
set -eu

top=$(cd "$(dirname "$0")/.." && pwd)
cd "$top"

as_root() {
  if [ "$(id -u)" = 0 ]; then "$@"; else sudo "$@"; fi
}

missing=
for package in libtinyobjloader-dev libassimp-dev libpng-dev; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "ok installed"; then
    missing="$missing $package"
  fi
done
if [ -n "$missing" ]; then
  echo "bench: installing$missing"
  as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends $missing ||
    { as_root apt-get update -qq &&
      as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends $missing; }
fi

names=${*:-$(cd bench && ls *.cpp | sed 's/\.cpp$//')}
targets=$(for name in $names; do printf 'bench_%s ' "$name"; done)
cmake --preset bench >/dev/null
cmake --build --preset bench -j "$(nproc)" --target $targets

cd build/bench
for name in $names; do
  echo "==== bench_$name"
  "./bench_$name"
done
