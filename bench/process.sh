#!/usr/bin/env bash
# The headless program as one process: start-up, both graph pages, two screenshots and quit,
# timed by hyperfine (median of 100 runs), and its peak memory.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
. "$here/common.sh"
pallorin=$(pallorin_of "${1:-build/bench}")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

printf 'key g\nshot %s/A.png\nkey p\nshot %s/B.png\nkey r\nkey q\n' "$work" "$work" >"$work/pages.txt"
run=("$pallorin" --headless --script "$work/pages.txt")
hyperfine -N --warmup 5 --runs 100 --export-json "$work/run.json" "'$pallorin' --headless --script '$work/pages.txt'" >/dev/null
median=$(hyperfine_medians_ms "$work/run.json")
echo "headless process, both pages and two shots: median $median ms (target < 30 ms: $(verdict "$median" 30))"

/usr/bin/time -v "${run[@]}" 2>"$work/time.txt" >/dev/null
peak=$(awk -F': ' '/Maximum resident set size/ {printf "%.1f", $2 / 1024}' "$work/time.txt")
echo "headless peak memory: $peak MB (target < 16 MB: $(verdict "$peak" 16))"
