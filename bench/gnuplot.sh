#!/usr/bin/env bash
# The same three time graphs (theta, omega, and E, PE, KE against t; three stacked panels,
# 640x480) drawn by gnuplot's png terminal from the program's own CSV of the run, against
# Pallorin's headless time page and its screenshot; hyperfine medians and their ratio.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
. "$here/common.sh"
pallorin=$(pallorin_of "${1:-build/bench}")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

printf 'csv %s/run.csv\nkey q\n' "$work" >"$work/csv.txt"
"$pallorin" --headless --script "$work/csv.txt" >/dev/null
cat >"$work/graphs.gp" <<GP
set terminal png size 640,480
set output '$work/gnuplot.png'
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
printf 'key g\nshot %s/pallorin.png\nkey r\nkey q\n' "$work" >"$work/page.txt"

hyperfine -N --warmup 3 --runs 50 --export-json "$work/both.json" \
    "gnuplot '$work/graphs.gp'" "'$pallorin' --headless --script '$work/page.txt'" >/dev/null
{ read -r gnuplot; read -r ours; } < <(hyperfine_medians_ms "$work/both.json")
ratio=$(python3 -c "import sys; print('%.1f' % ($gnuplot / $ours))")
echo "gnuplot png, three time graphs: median $gnuplot ms"
echo "pallorin headless time page and shot: median $ours ms"
echo "gnuplot / pallorin: $ratio times (target >= 10: $(verdict 10 "$ratio"))"
