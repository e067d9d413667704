#!/usr/bin/env bash
# The headless program as one process: start-up, both graph pages, two screenshots and quit;
# the median wall time of 100 runs (bench/pairs.py) and the peak memory (GNU time). The
# screenshots go to the disk, new files in every run (the target); then the same replacing
# the files of the run before, and new files in memory (/dev/shm). A process that does nothing
# runs in the first rounds, to show what the machine takes for any process at the time.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
. "$here/common.sh"
build=${1:-build/bench}
pallorin=$(pallorin_of "$build")
rounds=100
work=$(disk_folder "$build")
memory=$(memory_folder)
trap 'rm -rf "$work" ${memory:+"$memory"}' EXIT

# The median of the rounds with the shots in FOLDER, NEW "new" or "same" (numbered_scripts),
# recorded as ID; with a fourth argument, a process that does nothing runs in the same
# rounds and its median is recorded as empty_process, the machine's own cost of a process
# at that moment.
process_time() {
    local folder=$1 new=$2 id=$3 empty=${4:-} out=$1/$2
    mkdir -p "$out"
    numbered_scripts "$out" pages "$(pairs_runs $rounds)" "$new" "key g
shot $out/A-{n}.png
key p
shot $out/B-{n}.png
key r
key q
"
    python3 "$here/pairs.py" $rounds "'$pallorin' --headless --script '$out/pages-{n}.txt'" \
        ${empty:+"'$empty'"} >"$out/report"
    record "$id" "$(pairs_field "$out/report" 1 median_ms)" ms
    [ -z "$empty" ] || record empty_process "$(pairs_field "$out/report" 2 median_ms)" ms
}
process_time "$work" new headless_process "$(realpath "$build/bench/empty_process")"
process_time "$work" same headless_process_replace
[ -z "$memory" ] || process_time "$memory" new headless_process_memory
/usr/bin/time -f %M -o "$work/peak" "$pallorin" --headless --script "$work/new/pages-0.txt" >/dev/null
record headless_peak_memory "$(awk '{printf "%.1f", $1 / 1024}' "$work/peak")" MB
