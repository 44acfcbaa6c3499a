#!/bin/sh
# Finds raw prints to the standard streams in the engine's own code.
#
# Every message of the library and the engine goes through the log
# (core/kwlog.h); only a program's main prints itself. The tools (one
# program per file under tools/) and the tests are programs and are not
# searched; neither is the log's own default sink (core/kwlog.cpp), which is
# where the standard streams are written.
#
# Usage: scripts/checkprintf.sh [ROOT]   (ROOT: the checkout, by default the
# folder above this script). Prints each offending line as FILE:LINE: text
# and exits 1 when there is one, 0 when there is none.

root=${1:-$(dirname "$0")/..}
cd "$root" || exit 2

folders=
for d in core geometry world simulation autopilot network platform screensaver installer; do
    [ -d "$d" ] && folders="$folders $d"
done
[ -n "$folders" ] || { echo "checkprintf: no source folders under $root" >&2; exit 2; }

# A call of printf, vprintf, puts or putchar, or a write naming stdout or
# stderr, or a C++ stream; string literals are emptied and line comments cut
# off first so that texts and prose may name them.
calls='(^|[^A-Za-z0-9_:.>])(printf|vprintf|puts|putchar|perror)[[:space:]]*\('
streams='(^|[^A-Za-z0-9_])(stdout|stderr|std::cout|std::cerr|std::clog)([^A-Za-z0-9_]|$)'

found=$(find $folders -type f \( -name '*.c' -o -name '*.cpp' -o -name '*.h' \) \
        ! -path core/kwlog.cpp | sort | while IFS= read -r f; do
    sed -E -e 's@"([^"\\]|\\.)*"@""@g' -e 's@//.*$@@' "$f" | grep -nE "$calls|$streams" | sed "s@^@$f:@"
done)

if [ -n "$found" ]; then
    echo "Raw prints outside a program's main (use KwLog, core/kwlog.h):"
    printf '%s\n' "$found"
    exit 1
fi
echo "checkprintf: no raw prints in$folders"
exit 0
