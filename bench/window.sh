#!/usr/bin/env bash
# The program in a real window under its own Xvfb (2600x2000, room for scale 4): CPU of the
# program and the X server together while it waits 10 s at the main menu and at the data
# screen with its blinking cursor; the time from start to the title page on the screen
# (median of 20), at scale 4 in rounds with a bare SDL2 program showing the same picture in
# a window of the same size (bench/bare_window.c); and the peak memory of a session through
# both pages. The page's pace in the window is bench_window, run by run.sh.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
. "$here/common.sh"
build=${1:-build/bench}
pallorin=$(pallorin_of "$build")
bare=$(realpath "$build/bench/bare_window")
work=$(disk_folder "$build")
xvfb=""
program=""
cleanup() {
    [ -n "$program" ] && kill "$program" 2>/dev/null || true
    [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
start_xvfb 2600x2000x24

# CPU time of a process so far, in clock ticks.
ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }

# Waiting without a script, as for a person, at a scale, after the given keys: the CPU of
# the program and of Xvfb over 10 s, in % of a core.
idle_cpu() {
    local scale=$1 keys=$2 window before after
    "$pallorin" --scale "$scale" >/dev/null 2>&1 &
    program=$!
    window=$(timeout 20 xdotool search --sync --onlyvisible --name '^Pallorin' | head -n 1)
    xdotool windowfocus --sync "$window" 2>/dev/null || true
    [ -z "$keys" ] || xdotool key --delay 100 $keys
    sleep 1
    before=$(($(ticks "$program") + $(ticks "$xvfb")))
    sleep 10
    after=$(($(ticks "$program") + $(ticks "$xvfb")))
    kill "$program"
    wait "$program" 2>/dev/null || true
    program=""
    python3 -c "import os; print('%.2f' % (($after - $before) / os.sysconf('SC_CLK_TCK') / 10 * 100))"
}
record idle_main_menu_scale2 "$(idle_cpu 2 "")" pct
record idle_data_screen_scale2 "$(idle_cpu 2 n)" pct
record idle_data_screen_scale4 "$(idle_cpu 4 n)" pct

# Start to title at a scale: the script's first line takes the shot at the first wait, after
# the title page was presented; the time is from the process start to the file's appearance.
# With "bare", each round also runs bare_window at the same scale (which writes its file once
# its picture is shown), the two in turn, each round starting with the other; printed: the
# program's median, then the bare program's and the median of the per-round ratios.
printf 'shot %s/title.png\nkey q\n' "$work" >"$work/title.txt"
"$pallorin" --headless --script "$work/title.txt" >/dev/null
python3 "$here/png_raw.py" "$work/title.png" "$work/title.raw"
start_to_title() {
    python3 - "$pallorin" "$bare" "$work" "$1" "${2:-}" <<'PY'
import os, statistics, subprocess, sys, time
pallorin, bare, work, scale, with_bare = sys.argv[1:6]

def shown(command, shot):
    """Process start to the shot's file, in ms; the process is then waited for."""
    start = time.perf_counter()
    process = subprocess.Popen(command, stdout=subprocess.DEVNULL)
    while not os.path.exists(shot) and time.perf_counter() - start < 10:
        time.sleep(0.0002)
    elapsed = (time.perf_counter() - start) * 1000
    if process.wait(timeout=10) != 0 or not os.path.exists(shot):
        sys.exit("%s failed" % command[0])
    os.remove(shot)
    return elapsed

def ours(run):
    shot, script = os.path.join(work, "title%d.png" % run), os.path.join(work, "title%d.txt" % run)
    with open(script, "w") as f:
        f.write("shot %s\nkey q\n" % shot)
    return shown([pallorin, "--scale", scale, "--script", script], shot)

def theirs(run):
    shot = os.path.join(work, "bare%d.png" % run)
    return shown([bare, os.path.join(work, "title.raw"), "640", "480", scale, shot], shot)

times, bare_times = [], []
for run in range(20):
    if not with_bare:
        times.append(ours(run))
    elif run % 2 == 0:
        times.append(ours(run))
        bare_times.append(theirs(run))
    else:
        bare_times.append(theirs(run))
        times.append(ours(run))
print("%.1f" % statistics.median(times))
if with_bare:
    print("%.1f" % statistics.median(bare_times))
    print("%.3f" % statistics.median(a / b for a, b in zip(times, bare_times)))
PY
}
record start_to_title_scale2 "$(start_to_title 2)" ms
start_to_title 4 bare >"$work/scale4"
record start_to_title_scale4 "$(sed -n 1p "$work/scale4")" ms
record bare_window_scale4 "$(sed -n 2p "$work/scale4")" ms
record start_to_title_scale4_over_bare "$(sed -n 3p "$work/scale4")" x

printf 'key g\nshot %s/A.png\nkey p\nshot %s/B.png\nkey r\nkey q\n' "$work" "$work" >"$work/pages.txt"
/usr/bin/time -f %M -o "$work/peak" "$pallorin" --scale 2 --script "$work/pages.txt" >/dev/null
record window_peak_memory_scale2 "$(awk '{printf "%.1f", $1 / 1024}' "$work/peak")" MB
