#!/usr/bin/env bash
# The sweep of 1,000 values of F0 x (100 + 100) periods x 200 steps against its NumPy peer
# (bench/sweep_peer.py), in interleaved rounds: the program on one thread, the peer, the
# program on every hardware thread. Figures: the peer's time over the one thread's, and the
# speed-up of all threads over one per min(cores, 8). First the peer's first sampled periods
# are checked against the program's own CSV of the same sweep.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
. "$here/common.sh"
build=${1:-build/bench}
pallorin=$(pallorin_of "$build")
bench="$build/bench/bench_long_run"
[ -x "$bench" ] || { echo "no $bench: build first (make bench)" >&2; exit 1; }
work=$(disk_folder "$build")
trap 'rm -rf "$work"' EXIT
rounds=${SWEEP_ROUNDS:-5}
numpy=/usr/bin/python3  # Debian's, with python3-numpy

# The program's CSV of 1,000 values, 3 periods without a transient, from its sweep screen:
# code 1 (F0), from, to, the number of values, transient and plotted periods, each typed over
# its field to the field's width.
printf 'key g\nkey B\ntype 1\ntype 8.8         \ntype 14.7        \ntype 1000\ntype 0      \ntype 3   \nkey Enter\ncsv %s/program.csv\nkey r\nkey q\n' \
  "$work" >"$work/check.txt"
"$pallorin" --headless --script "$work/check.txt" --set m=1 --set R=9.8 --set b=48.02 --set T0=9.4 \
  --set dt=0.047 --set F0=1 --set driving=2 >/dev/null
"$numpy" "$here/sweep_peer.py" csv 1000 0 3 >"$work/peer.csv"
"$numpy" - "$work/program.csv" "$work/peer.csv" <<'EOF'
import sys
program = [line.split(",") for line in open(sys.argv[1]).read().split("\n")[1:] if line]
peer = [line.split(",") for line in open(sys.argv[2]).read().split("\n")[1:] if line]
assert len(program) == len(peer) == 3000, (len(program), len(peer))
worst = max(abs(float(a) - float(b)) for p, q in zip(program, peer) for a, b in zip(p, q))
print("peer against the program, 1,000 values x 3 periods: largest difference %.3g" % worst)
sys.exit(0 if worst < 1e-9 else 1)
EOF

# One run of a benchmark case, its real time in ms.
program_ms() {
  "$bench" --benchmark_filter="BM_Sweep/threads:$1/values:1000/" --benchmark_min_time=0 \
    --benchmark_format=json 2>/dev/null |
    "$numpy" -c 'import json, sys; print(json.load(sys.stdin)["benchmarks"][0]["real_time"])'
}
steps=$((1000 * 200 * 200))
for round in $(seq "$rounds"); do
  one=$(program_ms 1)
  peer_ns=$("$numpy" "$here/sweep_peer.py" time 1000 100 100)
  all=$(program_ms 0)
  echo "round $round: one thread $one ms, NumPy $peer_ns ns per value and step, all threads $all ms"
  echo "$one $peer_ns $all" >>"$work/rounds"
done
cores=$(nproc)
"$numpy" - "$work/rounds" "$steps" "$cores" >"$work/figures" <<'EOF'
import statistics, sys
rows = [list(map(float, line.split())) for line in open(sys.argv[1])]
steps, cores = float(sys.argv[2]), int(sys.argv[3])
ratio = statistics.median(peer * steps * 1e-6 / one for one, peer, all in rows)
speedup = statistics.median(one / all for one, peer, all in rows)
one_ns = statistics.median(one * 1e6 / steps for one, peer, all in rows)
print("sweep_numpy_over_one_thread %.3g x" % ratio)
print("sweep_threads_speedup_per_core %.3g x" % (speedup / min(cores, 8)))
print("sweep_one_thread_value_step %.3g ns" % one_ns)
EOF
while read -r id value unit; do record "$id" "$value" "$unit"; done <"$work/figures"
