#!/usr/bin/env bash
# Runs every benchmark executable of a build directory, then every bench/*.sh script, and
# checks each figure against its target in bench/targets.tsv; exits 1 when one misses.
# bench_window needs a display and gets its own Xvfb, large enough for a window at scale 4.
# Every file a benchmark writes goes to a folder on the disk (bench/common.sh, disk_folder).
set -euo pipefail
build=${1:-build/bench}
here=$(cd "$(dirname "$0")" && pwd)
. "$here/common.sh"
export BENCH_RESULTS BENCH_FILES
BENCH_RESULTS=$(realpath "$build")/bench-results.tsv
: >"$BENCH_RESULTS"
BENCH_FILES=$(disk_folder "$build")
trap 'rm -rf "$BENCH_FILES"' EXIT
echo "== machine: $(nproc) cores, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ *//')," \
  "$(awk '/MemTotal/ {printf "%.0f GiB", $2 / 1048576}' /proc/meminfo), load average $(cut -d' ' -f1-3 /proc/loadavg)"
echo "== files on the disk in $(dirname "$BENCH_FILES") ($(stat -f -c %T "$BENCH_FILES"))"
for exe in "$build"/bench/bench_*; do
  [ -x "$exe" ] || continue
  name=$(basename "$exe")
  echo "== $name"
  # Five repetitions and their median, as one run of a microbenchmark moves with the load;
  # the window's pages take seconds each and run once.
  display=()
  repeat=(--benchmark_repetitions=5 --benchmark_report_aggregates_only=true)
  [ "$name" = bench_window ] && display=(xvfb-run -a -s "-screen 0 2600x2000x24") && repeat=()
  if "${display[@]}" "$exe" "${repeat[@]}" --benchmark_counters_tabular=true --benchmark_out="$build/$name.json" \
      --benchmark_out_format=json; then
    python3 "$here/gbench_figures.py" "$build/$name.json" >>"$BENCH_RESULTS"
  else
    echo "$name failed; its figures are missing"
  fi
done
for script in "$here"/*.sh; do
  case "$(basename "$script")" in run.sh | common.sh) continue ;; esac
  echo "== $(basename "$script")"
  bash "$script" "$build" || echo "$(basename "$script") failed; its figures are missing"
done
echo "== targets (bench/targets.tsv), load average now $(cut -d' ' -f1-3 /proc/loadavg)"
python3 "$here/check.py" "$here/targets.tsv" "$BENCH_RESULTS"
