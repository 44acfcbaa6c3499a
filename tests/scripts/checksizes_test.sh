#!/bin/sh
# The size and pi check (scripts/checksizes.py) on fixture trees: a clean
# tree passes, and each planted file of the table below gives the expected
# verdict; a failing verdict names the planted file. A face's out-of-line
# body passes as a forward of up to three plain statements, and is a finding
# with a loop, a condition (a block, a bare if, a conditional expression) or
# a fourth statement; the same body in a class that is no face passes.
# Usage: checksizes_test.sh PATH/TO/checksizes.py
set -u
check=$1
scratch=$(mktemp -d "${TMPDIR:-/tmp}/checksizes.XXXXXX") || exit 1
trap 'rm -rf "$scratch"' EXIT
failures=0

# n lines "    int mN;" (data members) or "    int FN();" (methods).
members() { i=0; while [ "$i" -lt "$2" ]; do echo "    $1$i$3"; i=$((i + 1)); done; }

# A function whose body, braces included, is n lines.
function_of() { echo "int F()"; echo "{"; members "int v" $(($1 - 2)) " = 0;"; echo "}"; }

# An out-of-line member of a class: face_body CLASS RETURN NAME(PARAMS) LINE...
# (a return type ending in "*" is written without the blank before the name).
face_body() {
  cls=$1 ret=$2 head=$3; shift 3
  case $ret in *"*") echo "$ret$cls::$head" ;; *) echo "$ret $cls::$head" ;; esac
  echo "{"; for l in "$@"; do echo "$l"; done; echo "}"
}

make_clean_tree() { # dir
  mkdir -p "$1/core" "$1/world" "$1/simulation" "$1/tests" "$1/tools" "$1/bench"
  printf 'constexpr double KW_PI = 3.14159265358979323846;\n' >"$1/core/kwconstants.h"
  function_of 80 >"$1/world/avlong.cpp"
  { echo "class AvRecordOfAFile {"; echo "public:"; members "int m" 30 ";"; members "int F" 3 "();"
    echo "};"; } >"$1/world/avrecord.h"
  { echo "class AvSimulation {"; echo "public:"; members "int F" 80 "();"; echo "};"; } >"$1/simulation/avface.h"
  printf '// a half turn is 3.14159 radians\nconst char *s = "6.28318";\n' >"$1/world/avcomment.cpp"
  printf 'double TurnOf(double x) { return 1.5 * x; }\n' >"$1/tests/x_test.cpp"
}

# planted file | how it is made | expected verdict
cases='world/avtoolong.cpp|function_of 81|fail
simulation/avmany.h|{ echo "class AvMany {"; echo "public:"; members "int F" 61 "();"; echo "};"; }|fail
world/avstate.h|{ echo "class AvState {"; echo "public:"; members "int m" 21 ";"; members "int F" 4 "();"; echo "};"; }|fail
world/avsmall.h|{ echo "class AvSmall {"; echo "public:"; members "int m" 20 ";"; members "int F" 60 "();"; echo "};"; }|pass
core/kwformat.h|{ echo "class KwFormat {"; echo "public:"; members "int m" 40 ";"; members "int F" 70 "();"; echo "};"; }|pass
world/avpi.cpp|echo "const double h = 1.5707963267948966;"|fail
tests/avpi_test.cpp|echo "const double kPi = 3.14159265358979;"|fail
tools/avpi.cpp|echo "double r = 0.7853981633974483;"|fail
bench/avpi.cpp|echo "double a = 2.0 * M_PI;"|fail
tests/avangle_test.cpp|echo "double a = 0.5235987755982988;"|fail
tests/avnumber_test.cpp|echo "double x = 13.14159;"|pass
simulation/avfaceforward.cpp|face_body AvWorld "int" "Set(int n)" "    parts.Set(n);" "    log.Note(n);" "    return parts.Get();"|pass
simulation/avfaceloop.cpp|face_body AvWorld "int" "Sum(int n)" "    int s = 0;" "    for (int i = 0; i < n; ++i) {" "        s += i;" "    }" "    return s;"|fail
simulation/avfaceguard.cpp|face_body AvSimulation "int" "Get(const int *p)" "    if (p == nullptr) {" "        return 0;" "    }" "    return *p;"|fail
world/avfacebareif.cpp|face_body AvAirplaneProperty "int" "Get(const int *p)" "    if (p == nullptr) return 0;" "    return *p;"|fail
world/avfaceternary.cpp|face_body AvAirplaneProperty "const char *" "Name(int n) const" "    return n > 0 ? names[n] : names[0];"|fail
simulation/avfacelong.cpp|face_body AvWorld "void" "Set(int n)" "    a.Set(n);" "    b.Set(n);" "    c.Set(n);" "    d.Set(n);"|fail
simulation/avpartloop.cpp|face_body AvWorldPart "int" "Sum(int n)" "    int s = 0;" "    for (int i = 0; i < n; ++i) {" "        s += i;" "    }" "    return s;"|pass'

run() { # dir expected what
  out=$(python3 "$check" "$1" 2>&1)
  rc=$?
  if [ "$2" = pass ] && [ $rc -ne 0 ]; then
    echo "FAIL: $3 should pass, got: $out"; failures=$((failures + 1))
  elif [ "$2" = fail ] && { [ $rc -eq 0 ] || ! echo "$out" | grep -q "$4"; }; then
    echo "FAIL: $3 should be found, got: $out"; failures=$((failures + 1))
  fi
}

make_clean_tree "$scratch/clean"
run "$scratch/clean" pass "the clean tree" ""

n=0
echo "$cases" | {
  while IFS='|' read -r file make verdict; do
    n=$((n + 1))
    tree="$scratch/t$n"
    make_clean_tree "$tree"
    mkdir -p "$(dirname "$tree/$file")"
    eval "$make" >"$tree/$file"
    run "$tree" "$verdict" "$file" "$file"
  done
  echo "checksizes_test: a clean tree and $n planted files, $failures failed"
  [ $failures -eq 0 ]
}
