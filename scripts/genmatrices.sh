#!/bin/sh
# The full matrices on a folder of generated airplanes and fields, by hand.
#
#   scripts/genmatrices.sh BUILD OUT [SEED [PER_CLASS [FIELDS [SEEDS]]]]
#
# BUILD is a build folder with makegendata and the four matrix tools (the
# optimised `bench` preset is the quick one); OUT receives the generated
# folder (OUT/gendata, listed in OUT/folder.txt) and one table per matrix:
# landing.txt (--full with SEEDS seeds, 2 unless given), airshow_NAME_FIELD.txt
# for every airplane on every field (every show, SEEDS seeds), dogfight.txt (every armed pair,
# one seed) and groundattack.txt (--full, SEEDS seeds). Seed 1, 5 airplanes
# of each class and 3 fields unless given. The air shows, dogfights and
# ground attacks run with --measure: they print their rows and the ways
# they fail without failing the script. At most three tools run at once.
# Prints each table's summary lines at the end.

set -e
build=$1
out=$2
seed=${3:-1}
perclass=${4:-5}
fields=${5:-3}
seeds=${6:-2}
if [ -z "$build" ] || [ -z "$out" ]; then
    echo "usage: scripts/genmatrices.sh BUILD OUT [SEED [PER_CLASS [FIELDS [SEEDS]]]]" >&2
    exit 2
fi
mkdir -p "$out"
out=$(cd "$out" && pwd)
build=$(cd "$build" && pwd)
data=$out/gendata
"$build/makegendata" "$data" --seed "$seed" --per-class "$perclass" --fields "$fields" --list > "$out/folder.txt"

airplanes=$(awk '/^GEN_/ && $1 !~ /^GEN_FIELD/ {print $1}' "$out/folder.txt")
fieldnames=$(awk '/^GEN_FIELD/ {print $1}' "$out/folder.txt")
{
    echo "landingmatrix --full --seeds $seeds $data > $out/landing.txt 2>&1"
    echo "dogfightmatrix --reduced --measure $data > $out/dogfight.txt 2>&1"
    echo "groundattackmatrix --full --seeds $seeds --measure $data > $out/groundattack.txt 2>&1"
    for f in $fieldnames; do
        for a in $airplanes; do
            echo "airshowmatrix --seeds $seeds --measure --field $f $data $a > $out/airshow_${a}_$f.txt 2>&1"
        done
    done
} | (cd "$build" && xargs -P 3 -I{} sh -c './{}' || true)

for f in "$out"/landing.txt "$out"/dogfight.txt "$out"/groundattack.txt "$out"/airshow_*.txt; do
    echo "== $(basename "$f")"
    grep -E "^[0-9]+ (demonstrations|fights|attacks|shows)|^failed:|^verdicts:|^airplanes lost" "$f" || true
done
