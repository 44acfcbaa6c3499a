#!/bin/sh
# Sums the GoogleTest XML reports of one build folder into one line.
dir=$1
programs=0; tests=0; failures=0; disabled=0
for f in "$dir"/testresults/*.xml; do
  [ -f "$f" ] || continue
  line=$(grep -m1 '<testsuites ' "$f")
  get() { echo "$line" | sed -n "s/.* $1=\"\([0-9]*\)\".*/\1/p"; }
  programs=$((programs + 1))
  tests=$((tests + $(get tests)))
  failures=$((failures + $(get failures) + $(get errors)))
  disabled=$((disabled + $(get disabled)))
done
echo "$programs test programs, $tests tests, $failures failed, $disabled disabled"
