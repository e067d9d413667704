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

# Five rounds of both, so that a change in the shared machine's load hits both sides alike;
# the figures are the medians over the rounds.
for round in 1 2 3 4 5; do
    hyperfine -N --warmup 3 --runs 20 --export-json "$work/round$round.json" \
        "gnuplot '$work/graphs.gp'" "'$pallorin' --headless --script '$work/page.txt'" >/dev/null 2>&1
    hyperfine_medians_ms "$work/round$round.json" | paste -sd' ' >>"$work/rounds.txt"
done
read -r gnuplot ours ratio < <(python3 -c 'import statistics, sys
rows = [list(map(float, line.split())) for line in open(sys.argv[1])]
print("%.2f %.2f %.1f" % (statistics.median(r[0] for r in rows), statistics.median(r[1] for r in rows),
                           statistics.median(r[0] / r[1] for r in rows)))' "$work/rounds.txt")
echo "gnuplot png, three time graphs: median $gnuplot ms"
echo "pallorin headless time page and shot: median $ours ms"
echo "gnuplot / pallorin: $ratio times, median of 5 rounds (target >= 10: $(verdict 10 "$ratio"))"
