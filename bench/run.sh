#!/usr/bin/env bash
# Runs every benchmark executable of a build directory, then every bench/*.sh script.
# bench_window needs a display and gets its own Xvfb.
set -euo pipefail
build=${1:-build/bench}
here=$(cd "$(dirname "$0")" && pwd)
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
