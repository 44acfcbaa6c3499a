#!/bin/sh
# Tests of scripts/checkprintf.sh on trees made here: each planted print must
# be found (exit 1, naming file and line), each allowed form must pass.
#
# Usage: checkprintf_test.sh CHECKOUT

check=$1/scripts/checkprintf.sh
work=$(mktemp -d) || exit 2
trap 'rm -rf "$work"' EXIT
failures=0

# Runs the check on a tree holding one file with the given line.
# expect: 0 (passes) or 1 (found); file: path inside the tree.
case_of() {
    expect=$1 file=$2 line=$3
    rm -rf "$work/tree"
    mkdir -p "$work/tree/core" "$work/tree/$(dirname "$file")"
    printf 'int f()\n{\n%s\n}\n' "$line" > "$work/tree/$file"
    out=$(sh "$check" "$work/tree" 2>&1)
    rc=$?
    if [ "$rc" -ne "$expect" ]; then
        echo "FAIL: $file: '$line': exit $rc, expected $expect"
        echo "$out"
        failures=$((failures + 1))
    elif [ "$expect" -eq 1 ] && ! printf '%s\n' "$out" | grep -q "^$file:3:"; then
        echo "FAIL: $file: '$line': the report does not name $file:3"
        echo "$out"
        failures=$((failures + 1))
    fi
}

case_of 1 core/a.cpp '    printf("x %d\n", 1);'
case_of 1 geometry/mesh/b.cpp 'printf ("x");'
case_of 1 world/c.h '    puts("x");'
case_of 1 platform/win32/d.cpp '    fprintf(stderr, "x");'
case_of 1 platform/e.cpp '    fputs(text, stdout);'
case_of 1 world/f.cpp '    std::cout << 1;'
case_of 1 screensaver/g.cpp '    vprintf(fmt, ap);'
case_of 0 core/h.cpp '    KwLog(KWLOG_INFO, "printf(%d)", 1);'
case_of 0 core/i.cpp '    snprintf(buf, 8, "x"); fprintf(fp, "x"); KwPrintf("x");'
case_of 0 world/j.cpp '    // printf("x") would bypass the log'
case_of 0 core/kwlog.cpp '    fputs(buf, stdout);'
case_of 0 tools/k.cpp '    printf("a program prints");'

if [ "$failures" -ne 0 ]; then
    echo "$failures failing cases"
    exit 1
fi
echo "checkprintf_test: all cases pass"
