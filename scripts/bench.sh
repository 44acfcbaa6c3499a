#!/bin/sh
# Builds the benchmarks natively, optimised, and runs them (all, or the
# named ones: scripts/bench.sh srf png). The SRF benchmark runs beside a
# widely used mesh-import library reading the same mesh as Wavefront OBJ;
# that library (Debian's libassimp-dev) is installed here when missing. No
# product and no test needs it.
set -eu

top=$(cd "$(dirname "$0")/.." && pwd)
cd "$top"

as_root() {
  if [ "$(id -u)" = 0 ]; then "$@"; else sudo "$@"; fi
}

if ! dpkg-query -W -f='${Status}' libassimp-dev 2>/dev/null | grep -q "ok installed"; then
  echo "bench: installing libassimp-dev"
  as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends libassimp-dev ||
    { as_root apt-get update -qq &&
      as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends libassimp-dev; }
fi

names=${*:-$(cd bench && ls *.cpp | sed 's/\.cpp$//')}
targets=$(for name in $names; do printf 'bench_%s ' "$name"; done)
cmake --preset bench -DAERO_BENCH_ASSIMP=ON >/dev/null
cmake --build --preset bench -j "$(nproc)" --target $targets

cd build/bench
for name in $names; do
  echo "==== bench_$name"
  "./bench_$name"
done
