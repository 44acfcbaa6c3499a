#!/bin/sh
# Builds the benchmarks natively, optimised, and runs them (all, or the
# named ones: scripts/bench.sh srf png). The SRF benchmark reads the same
# mesh as Wavefront OBJ with two mesh-import libraries of the distribution,
# installed here when missing (Debian's libtinyobjloader-dev and
# libassimp-dev); the PNG benchmark measures against libpng-dev, which
# setup installs. No product and no test needs them.
#
# scripts/bench.sh --profiled [NAME ...] builds them in build/bench-profiled
# by profile-guided optimisation instead (by default only the four flight
# benchmarks): first instrumented, to fly the training flights below on
# generated airplanes and fields (none of the sample's, which the benchmarks
# fly), then again by the counts these left.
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

# The training flights: the reduced landing matrix, one air show table and
# a few fights, instrumented; the counts they leave replace any earlier ones.
# A flight that fails still leaves its counts.
fly() {
  "$@" >>"$dir/training.txt" 2>&1 || echo "bench: training flight failed: $* (see $dir/training.txt)"
}

train() {
  dir=build/bench-profiled
  cmake --preset bench-profiled -DAERO_PROFILE=generate >/dev/null
  cmake --build "$dir" -j "$(nproc)" --target makegendata landingmatrix airshowmatrix dogfightmatrix
  find "$dir" -name '*.gcda' -delete
  rm -rf "$dir/training" "$dir/training.txt"
  "$dir/makegendata" "$dir/training" --seed 1 --per-class 5 --fields 3 >/dev/null
  echo "bench: training flights"
  fly "$dir/landingmatrix" --reduced "$dir/training"
  fly "$dir/airshowmatrix" --seeds 1 "$dir/training" GEN_AEROBATIC_01
  for row in 1 3 5 7 8; do
    fly "$dir/dogfightmatrix" --reduced --row "$row" "$dir/training"
  done
}

# The profiled build serves the flight benchmarks, which the training flights
# stand for; code the training never ran is compiled there as seldom used.
preset=bench
names=$(cd bench && ls *.cpp | sed 's/\.cpp$//')
if [ "${1:-}" = --profiled ]; then
  shift
  preset=bench-profiled
  names="landingformation simstep airshowstep dogfightstep"
  train
fi
names=${*:-$names}
targets=$(for name in $names; do printf 'bench_%s ' "$name"; done)
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" -j "$(nproc)" --target $targets

cd "build/$preset"
for name in $names; do
  echo "==== bench_$name"
  "./bench_$name"
done
