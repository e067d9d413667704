#!/usr/bin/env bash
# The program in a real window under its own Xvfb: CPU used while it waits 10 s at the main
# menu, the time from start to the title page on the screen (median of 20), and peak memory.
# The page pacing in the window is bench_window, run by run.sh.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
. "$here/common.sh"
pallorin=$(pallorin_of "${1:-build/bench}")
work=$(mktemp -d)
xvfb=""
program=""
cleanup() {
    [ -n "$program" ] && kill "$program" 2>/dev/null || true
    [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

# Our own display; Xvfb writes its number to fd 3 once it accepts clients.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
xvfb=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.05; done
[ -s "$work/display" ] || { echo "Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$(cat "$work/display")"

# Idle at the main menu: no script, so the program waits as it would for a person.
"$pallorin" >/dev/null 2>&1 &
program=$!
xdotool search --sync --onlyvisible --name '^Pallorin' >/dev/null
sleep 1
ticks() { awk '{print $14 + $15}' "/proc/$program/stat"; }
before=$(ticks)
sleep 10
after=$(ticks)
kill "$program"
wait "$program" 2>/dev/null || true
program=""
idle=$(python3 -c "import os; print('%.2f' % (($after - $before) / os.sysconf('SC_CLK_TCK') / 10 * 100))")
echo "waiting 10 s at the main menu: $idle % of a core (target < 1 %: $(verdict "$idle" 1))"

# Start to title: the script's first line takes the shot at the first wait, after the title
# page was presented; the time is from the process start to the file's appearance.
title=$(python3 - "$pallorin" "$work" <<'PY'
import os, statistics, subprocess, sys, time
pallorin, work = sys.argv[1], sys.argv[2]
times = []
for run in range(20):
    shot = os.path.join(work, "title%d.png" % run)
    script = os.path.join(work, "title%d.txt" % run)
    with open(script, "w") as f:
        f.write("shot %s\nkey q\n" % shot)
    start = time.perf_counter()
    process = subprocess.Popen([pallorin, "--script", script], stdout=subprocess.DEVNULL)
    while not os.path.exists(shot) and time.perf_counter() - start < 10:
        time.sleep(0.0002)
    times.append((time.perf_counter() - start) * 1000)
    process.wait(timeout=10)
print("%.1f" % statistics.median(times))
PY
)
echo "start to title page on the screen: median $title ms (target < 150 ms: $(verdict "$title" 150))"

printf 'key g\nshot %s/A.png\nkey p\nshot %s/B.png\nkey r\nkey q\n' "$work" "$work" >"$work/pages.txt"
/usr/bin/time -v "$pallorin" --script "$work/pages.txt" 2>"$work/time.txt" >/dev/null
peak=$(awk -F': ' '/Maximum resident set size/ {printf "%.1f", $2 / 1024}' "$work/time.txt")
echo "window peak memory, both pages: $peak MB (target < 80 MB: $(verdict "$peak" 80))"
