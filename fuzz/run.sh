#!/usr/bin/env bash
# Runs every fuzz target for a bounded number of executions and sums up what happened.
#   bash fuzz/run.sh BUILD_DIR smoke|long [JOBS]
# smoke: a short pass for `make test`; long: the campaign of `make fuzz`. Each target runs in
# JOBS parallel jobs that share one working corpus, seeded from fuzz/corpus/<target>/ (the
# committed seeds are never written). The long campaign keeps its working corpus from one run
# to the next; the smoke starts from the seeds alone each time, so that it stays short. Crashes, hangs, leaks and sanitizer reports are kept
# in BUILD_DIR/artifacts/<target>/; the script fails when there is any. PALLORIN_FUZZ_TARGETS
# (names separated by spaces) limits the run to some targets.
set -u
build=$(cd "$1" && pwd)
mode=$2
jobs=${3:-4}
source_dir=$(cd "$(dirname "$0")/.." && pwd)

# target  executions(smoke)  executions(long)  per-input timeout (s)  longest input (bytes)
# length control (1: grow inputs slowly, 0: whole sessions of any length from the start)
targets=(
  "screen_language  4000  1000000  10  4096  1"
  "event_script     4000  1000000  10  4096  1"
  "user_damping     4000  1000000  10  1024  1"
  "whole_program     200   100000  60   400  0"
  "set_up            300    50000  30   200  1"
  "sweep_screen     2000   200000  30   128  1"
  "run_stream       4000  1000000  10 20000  1"
)

status=0
for entry in "${targets[@]}"; do
  read -r name smoke long timeout maxlen lencontrol <<<"$entry"
  if [ -n "${PALLORIN_FUZZ_TARGETS:-}" ] && [[ " $PALLORIN_FUZZ_TARGETS " != *" $name "* ]]; then
    continue
  fi
  runs=$smoke
  [ "$mode" = long ] && runs=$long
  binary=$build/fuzz/fuzz_$name
  work=$build/work/$name
  if [ "$mode" != long ]; then
    work=$build/work-smoke/$name
    rm -rf "$work"
  fi
  artifacts=$build/artifacts/$name
  logs=$build/logs/$name
  rm -rf "$artifacts" "$logs"
  mkdir -p "$work" "$artifacts" "$logs"
  per_job=$(( (runs + jobs - 1) / jobs ))
  start=$(date +%s)
  (cd "$logs" && "$binary" -jobs="$jobs" -workers="$jobs" -runs="$per_job" -timeout="$timeout" \
     -max_len="$maxlen" -len_control="$lencontrol" -rss_limit_mb=4096 -print_final_stats=1 \
     -artifact_prefix="$artifacts/" "$work" "$source_dir/fuzz/corpus/$name" >/dev/null 2>&1)
  seconds=$(( $(date +%s) - start ))
  executed=$(cat "$logs"/fuzz-*.log 2>/dev/null | sed -n 's/^stat::number_of_executed_units: *//p' |
             awk '{ s += $1 } END { print s + 0 }')
  crashes=$(find "$artifacts" -name 'crash-*' | wc -l)
  hangs=$(find "$artifacts" -name 'timeout-*' | wc -l)
  leaks=$(find "$artifacts" -name 'leak-*' | wc -l)
  ooms=$(find "$artifacts" -name 'oom-*' | wc -l)
  reports=$(cat "$logs"/fuzz-*.log 2>/dev/null | grep -c -E '^==[0-9]+==ERROR|runtime error:' || true)
  corpus=$(find "$work" -type f | wc -l)
  echo "$name: executions $executed, crashes $crashes, hangs $hangs, leaks $leaks, out of memory $ooms," \
       "sanitizer reports $reports, corpus $corpus, $seconds s"
  if [ "$executed" -lt "$runs" ] || [ $((crashes + hangs + leaks + ooms + reports)) -ne 0 ]; then
    echo "$name: FAILED (logs in $logs, inputs in $artifacts)"
    status=1
  fi
done
exit $status
