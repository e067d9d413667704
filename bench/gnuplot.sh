#!/usr/bin/env bash
# The same three time graphs (theta, omega, and E, PE, KE against t; three stacked panels,
# 640x480) drawn by gnuplot's png terminal from the program's own CSV of the run, against
# Pallorin's headless time page and its screenshot, and against the floor: png_floor writing
# the same picture with the same PNG library and settings. The three run in interleaved,
# rotated rounds (bench/pairs.py); the ratios are medians of the per-round ratios. Three sets
# of rounds: files on the disk, each run writing a new one (the targets); on the disk, each
# run replacing the file of the run before; in memory (/dev/shm), new files.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
. "$here/common.sh"
build=${1:-build/bench}
pallorin=$(pallorin_of "$build")
floor=$(realpath "$build/bench/png_floor")
rounds=100
work=$(disk_folder "$build")
memory=$(memory_folder)
trap 'rm -rf "$work" ${memory:+"$memory"}' EXIT
echo "files on the disk in $work ($(stat -f -c %T "$work"))"

printf 'csv %s/run.csv\nkey g\nshot %s/time.png\nkey r\nkey q\n' "$work" "$work" >"$work/csv.txt"
"$pallorin" --headless --script "$work/csv.txt" >/dev/null
# The output file is named on gnuplot's command line (-e, before this file), one a run.
cat >"$work/graphs.gp" <<GP
set terminal png size 640,480
set datafile separator ','
set multiplot layout 3,1
set title 'theta vs time'
plot '$work/run.csv' every ::1 using 2:3 with lines notitle
set title 'omega vs time'
plot '$work/run.csv' every ::1 using 2:4 with lines notitle
set title 'E, PE, KE vs t'
plot '$work/run.csv' every ::1 using 2:8 with lines title 'E', \
     '' every ::1 using 2:6 with lines title 'PE', '' every ::1 using 2:7 with lines title 'KE'
unset multiplot
GP

# The floor's input: the palette and the colour numbers of the program's own shot.
python3 "$here/png_raw.py" "$work/time.png" "$work/time.raw"
"$floor" "$work/time.raw" 640 480 "$work/floor.png"
cmp -s "$work/floor.png" "$work/time.png" || { echo "png_floor does not write the program's file" >&2; exit 1; }

# One set of rounds with the output files in FOLDER, NEW "new" or "same" (numbered_scripts),
# its figures recorded with the SUFFIX after their names.
compare() {
    local folder=$1 new=$2 suffix=$3 out
    out=$folder/$new
    mkdir -p "$out"
    numbered_scripts "$out" page "$(pairs_runs $rounds)" "$new" "key g
shot $out/pallorin-{n}.png
key r
key q
"
    local name='{n}'
    [ "$new" = new ] || name=same
    python3 "$here/pairs.py" $rounds "gnuplot -e \"set output '$out/gnuplot-$name.png'\" '$work/graphs.gp'" \
        "'$pallorin' --headless --script '$out/page-{n}.txt'" \
        "'$floor' '$work/time.raw' 640 480 '$out/floor-$name.png'" >"$out/report"
    record "gnuplot_time_page$suffix" "$(pairs_field "$out/report" 1 median_ms)" ms
    record "headless_time_page$suffix" "$(pairs_field "$out/report" 2 median_ms)" ms
    record "png_floor$suffix" "$(pairs_field "$out/report" 3 median_ms)" ms
    record "gnuplot_over_pallorin$suffix" "$(awk '$1 == "ratio_0_1" {print $2}' "$out/report")" x
    record "pallorin_over_floor$suffix" "$(awk '$1 == "ratio_1_2" {print $2}' "$out/report")" x
}
compare "$work" new ""
compare "$work" same _replace
[ -z "$memory" ] || compare "$memory" new _memory
