#!/bin/sh
# The test command's fuzz stage on two quick targets in a scratch build
# folder: two runs of one commit, one target at a time and two at a time, in
# another environment and from a folder of another name, write the same
# counts; without git the stage runs from its fixed seed, again
# the same every time; a target whose kept input fails fails the stage and
# is named.
# Usage: fuzzstage_test.sh TOP FUZZ_TARGET FUZZ_TARGET
set -u
top=$1
scratch=$(mktemp -d "${TMPDIR:-/tmp}/fuzzstage.XXXXXX") || exit 1
trap 'rm -rf "$scratch"' EXIT
failures=0
fail() {
  echo "FAILED: $*"
  failures=$((failures + 1))
}
mkdir -p "$scratch/build"
for t in "$2" "$3"; do ln -s "$t" "$scratch/build/$(basename "$t")"; done

stage() { # jobs, then the environment of the run
  jobs=$1
  shift
  env AERO_FUZZ_RUNS=3000 AERO_FUZZ_JOBS="$jobs" "$@" "$top/scripts/fuzz.sh" "$scratch/build" >"$scratch/out.txt" 2>&1
}
stage 1 || fail "the stage fails on a clean build: $(cat "$scratch/out.txt")"
cp "$scratch/build/fuzz-results.txt" "$scratch/first.txt"
[ "$(wc -l <"$scratch/first.txt")" -eq 2 ] || fail "not one line of counts per target: $(cat "$scratch/first.txt")"
grep -q 'cov: [0-9]' "$scratch/first.txt" || fail "no coverage counts: $(cat "$scratch/first.txt")"
stage 2 || fail "the second run fails"
cmp -s "$scratch/first.txt" "$scratch/build/fuzz-results.txt" ||
  fail "two runs of one commit differ: $(diff "$scratch/first.txt" "$scratch/build/fuzz-results.txt")"
# Another environment and a build folder of another name: a target's stack
# must start where it did.
mkdir -p "$scratch/a/longer/path"
ln -s "$scratch/build" "$scratch/a/longer/path/build"
env AERO_FUZZ_RUNS=3000 AERO_FUZZ_JOBS=1 SOME_SETTING=a-value-of-some-length "$top/scripts/fuzz.sh" \
  "$scratch/a/longer/path/build" >"$scratch/out.txt" 2>&1 || fail "the run from another folder fails"
cmp -s "$scratch/first.txt" "$scratch/build/fuzz-results.txt" ||
  fail "another environment or folder changes the run: $(diff "$scratch/first.txt" "$scratch/build/fuzz-results.txt")"

stage 2 GIT_DIR="$scratch/no-repository" || fail "the stage fails without git"
grep -q "commit none" "$scratch/build/fuzz-summary.txt" || fail "no fixed seed without git: $(cat "$scratch/build/fuzz-summary.txt")"
cp "$scratch/build/fuzz-results.txt" "$scratch/nogit.txt"
stage 1 GIT_DIR="$scratch/no-repository"
cmp -s "$scratch/nogit.txt" "$scratch/build/fuzz-results.txt" || fail "two runs without git differ"

# A target that fails on anything.
printf '#!/bin/sh\nexit 1\n' >"$scratch/build/fuzz_planted"
chmod +x "$scratch/build/fuzz_planted"
if stage 2; then fail "a failing target passes the stage"; fi
grep -q "fuzz planted: crash found" "$scratch/out.txt" || fail "the failing target is not named: $(cat "$scratch/out.txt")"

[ $failures -eq 0 ] && echo "fuzzstage_test: all cases passed"
[ $failures -eq 0 ]
