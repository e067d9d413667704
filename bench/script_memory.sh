#!/usr/bin/env bash
# The peak memory (GNU time) of a headless run of the largest script there may be: close to
# 32 MiB in 1,000,000 lines, each a key (the longest run of events a script can hold).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
. "$here/common.sh"
build=${1:-build/bench}
pallorin=$(pallorin_of "$build")
work=$(disk_folder "$build")
trap 'rm -rf "$work"' EXIT

awk 'BEGIN { for (i = 1; i < 1000000; i++) printf "%-32s\n", "key a"; print "key Q" }' >"$work/large.txt"
/usr/bin/time -f %M -o "$work/peak" "$pallorin" --headless --script "$work/large.txt" >/dev/null
record script_32mib_peak_memory "$(awk '{printf "%.1f", $1 / 1024}' "$work/peak")" MB
