#!/usr/bin/env bash
# The headless program as one process: start-up, both graph pages, two screenshots and quit;
# the median wall time of 100 runs (bench/pairs.py) and the peak memory (GNU time).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
. "$here/common.sh"
pallorin=$(pallorin_of "${1:-build/bench}")
work=$(bench_folder)
trap 'rm -rf "$work"' EXIT

printf 'key g\nshot %s/A.png\nkey p\nshot %s/B.png\nkey r\nkey q\n' "$work" "$work" >"$work/pages.txt"
python3 "$here/pairs.py" 100 "'$pallorin' --headless --script '$work/pages.txt'" >"$work/report"
record headless_process "$(pairs_field "$work/report" 1 median_ms)" ms
/usr/bin/time -f %M -o "$work/peak" "$pallorin" --headless --script "$work/pages.txt" >/dev/null
record headless_peak_memory "$(awk '{printf "%.1f", $1 / 1024}' "$work/peak")" MB
