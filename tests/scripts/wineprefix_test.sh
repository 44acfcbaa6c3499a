#!/bin/sh
# The tree's Wine prefix after a first start that stopped early: the
# registry is written and the update's timestamp set, but the system
# folders are empty, so no program can load kernel32. Making the prefix
# again must find that and fill the folders in, and a program must then run.
# Usage: wineprefix_test.sh TOP LOADER
set -u
top=$1
loader=$2
scratch=$(mktemp -d "${TMPDIR:-/tmp}/wineprefix.XXXXXX") || exit 1
prefix=$scratch/prefix
trap 'WINEPREFIX=$prefix wineserver -k 2>/dev/null; rm -rf "$scratch"' EXIT
failures=0
fail() {
  echo "FAILED: $*"
  failures=$((failures + 1))
}

"$top/scripts/wine-run.sh" --init "$prefix" 2>"$scratch/err.txt"
[ -f "$prefix/drive_c/windows/system32/kernel32.dll" ] || fail "a new prefix has no kernel32"
[ ! -s "$scratch/err.txt" ] || fail "a sound new prefix is repaired: $(cat "$scratch/err.txt")"

WINEPREFIX=$prefix wineserver -k 2>/dev/null
[ -s "$prefix/.update-timestamp" ] || fail "no update timestamp to keep"
rm -rf "$prefix/drive_c/windows/system32" "$prefix/drive_c/windows/syswow64"
mkdir "$prefix/drive_c/windows/system32" "$prefix/drive_c/windows/syswow64"

out=$("$top/scripts/wine-run.sh" "$loader" "$prefix" cmd.exe /c echo a-program-ran 2>"$scratch/err.txt")
case $out in
  *a-program-ran*) ;;
  *) fail "no program runs in the repaired prefix: $out $(cat "$scratch/err.txt")" ;;
esac
grep -q "has no system files" "$scratch/err.txt" || fail "the repair is not reported: $(cat "$scratch/err.txt")"
grep -q "still has no system files" "$scratch/err.txt" && fail "the repair did not take"

[ "$failures" -eq 0 ] && echo "wineprefix_test: OK"
[ "$failures" -eq 0 ]
