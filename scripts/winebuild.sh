# Sourced by run.sh and flight.sh (with $top the checkout): builds Windows
# targets in the configuration this host runs, and leaves its preset in
# $preset and the Wine loader for it in $loader.
#
#   wine_build WHO TARGET...   (WHO names the script in its note)
#
# Some hosts run no 32-bit code at all: there the 64-bit twins are built
# and run, and the script says so.
wine_build() {
  who=$1
  shift
  preset=windows
  loader=/usr/lib/wine/wine
  if ! "$top/scripts/wine-run.sh" --can-run-32; then
    echo "$who: this host runs no 32-bit code; building and running the 64-bit programs (windows64)"
    preset=windows64
    loader=/usr/lib/wine/wine64
  fi
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j "$(nproc)" --target "$@"
}
