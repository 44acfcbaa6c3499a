#!/bin/sh
# The air shows flown with the last bits of the trigonometry moved, by hand.
#
#   scripts/lastbits.sh BUILD OUT [SHOW [SALT ...]]
#
# BUILD is a native build folder with airshowmatrix, makegendata and the
# sample folder (the optimised `bench` preset is the quick one). OUT receives
# the generated folder (seed 1, five airplanes of each class, three fields,
# as scripts/genmatrices.sh makes it) and one table per airplane, field and
# salt. Every show (or the one numbered SHOW, as the matrix's "show" column
# numbers it; 0 for every show) is flown on the four sample jets the tests
# fly (three seeds) and on every generated airplane over every generated field
# (two seeds): once as built, then once for each salt (1 to 8 unless given)
# with tools/lastbits/nudge.c preloaded, which moves about half of the C
# library's arc tangents, arc sines, sines and cosines by one unit of the
# last place. A row that passes as built and fails under a salt passes by its
# last bits alone. Prints the rows that do not pass and a count per salt.
set -e
build=$1
out=$2
show=${3:-0}
[ $# -ge 3 ] && shift 3 || shift $#
salts=${*:-1 2 3 4 5 6 7 8}
if [ -z "$build" ] || [ -z "$out" ]; then
    echo "usage: scripts/lastbits.sh BUILD OUT [SHOW [SALT ...]]" >&2
    exit 2
fi
top=$(cd "$(dirname "$0")/.." && pwd)
mkdir -p "$out"
out=$(cd "$out" && pwd)
build=$(cd "$build" && pwd)
cc -O2 -shared -fPIC -o "$out/nudge.so" "$top/tools/lastbits/nudge.c" -ldl -lm
data=$out/gendata
if [ ! -f "$out/folder.txt" ]; then
    "$build/makegendata" "$data" --seed 1 --per-class 5 --fields 3 --list > "$out/folder.txt"
fi
airplanes=$(awk '/^GEN_/ && $1 !~ /^GEN_FIELD/ {print $1}' "$out/folder.txt")
fieldnames=$(awk '/^GEN_FIELD/ {print $1}' "$out/folder.txt")
only=""
[ "$show" != 0 ] && only="--show $show"
rm -rf "$out/tables"
mkdir -p "$out/tables"
{
    for salt in none $salts; do
        pre=""
        [ "$salt" != none ] && pre="env LD_PRELOAD=$out/nudge.so NUDGE_SALT=$salt"
        for a in SAMPLE_TEAMJET SAMPLE_NAVYJET SAMPLE_STRIKEJET SAMPLE_BIZJET; do
            echo "$pre ./airshowmatrix --seeds 3 --measure $only aerodriftscsv $a > $out/tables/${salt}_$a.txt 2>&1"
        done
        for f in $fieldnames; do
            for a in $airplanes; do
                echo "$pre ./airshowmatrix --seeds 2 --measure $only --field $f $data $a > $out/tables/${salt}_${a}_$f.txt 2>&1"
            done
        done
    done
} | (cd "$build" && xargs -P "$(nproc)" -I{} sh -c '{}' || true)

# A row: show, seed, team, manoeuvre, outcome and the figures after it.
rows() { awk '$1 ~ /^[0-9]+$/ && $2 ~ /^[0-9]+$/ && NF > 6' "$@"; }
failing() { rows "$@" | awk '$5 != "pass" && $5 != "declined"'; }
for f in "$out"/tables/*.txt; do
    failing "$f" | sed "s|^|$(basename "$f" .txt) |"
done
for salt in none $salts; do
    echo "salt $salt: $(rows "$out"/tables/"${salt}"_*.txt | wc -l) rows, $(failing "$out"/tables/"${salt}"_*.txt | wc -l) not passing"
done
