#!/usr/bin/env bash
# Runs every benchmark executable of a build directory, then every bench/*.sh script.
# bench_window needs a display and gets its own Xvfb.
set -euo pipefail
build=${1:-build/bench}
here=$(cd "$(dirname "$0")" && pwd)
echo "== machine: $(nproc) cores, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ *//')," \
  "$(awk '/MemTotal/ {printf "%.0f GiB", $2 / 1048576}' /proc/meminfo), load average $(cut -d' ' -f1-3 /proc/loadavg)"
for exe in "$build"/bench/bench_*; do
  [ -x "$exe" ] || continue
  echo "== $(basename "$exe")"
  if [ "$(basename "$exe")" = bench_window ]; then
    xvfb-run -a -s "-screen 0 1280x1024x24" "$exe" --benchmark_counters_tabular=true
  else
    "$exe" --benchmark_counters_tabular=true
  fi
done
for script in "$here"/*.sh; do
  case "$(basename "$script")" in run.sh | common.sh) continue ;; esac
  echo "== $(basename "$script")"
  bash "$script" "$build"
done
