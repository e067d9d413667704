#!/usr/bin/env bash
# The long runs in the window (Xvfb, scale 1), driven with xdotool, each the median of five
# rounds: the section of the classic chaotic pendulum at delay 0 from the key S until its
# finished page is on the window; during a sweep that would take hours, Esc until the graph
# menu is back, and closing the window until the program has ended.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
. "$here/common.sh"
build=${1:-build/bench}
pallorin=$(pallorin_of "$build")
work=$(disk_folder "$build")
xvfb=""
app=""
trap '[ -z "$app" ] || kill "$app" 2>/dev/null; [ -z "$xvfb" ] || kill "$xvfb"; rm -rf "$work"' EXIT
cc -o "$work/close_window" "$here/../tests/reliability/close_window.c" -lX11
start_xvfb 1024x768x24
export HERE="$here/../tests/shell"

start_program() {
  SDL_AUDIODRIVER=dummy "$pallorin" --scale 1 --date 1992-01-21 --set m=1 --set R=9.8 \
    --set b=48.02 --set T0=9.425 --set dt=0.047 --set driving=2 --set F0=14.7 --set delay=0 \
    >/dev/null 2>&1 &
  app=$!
  window="$(timeout 20 xdotool search --sync --onlyvisible --name '^Pallorin' | head -n 1)"
  xdotool windowfocus --sync "$window" 2>/dev/null
  xdotool type g
  sleep 0.5
}

# Milliseconds from the key (xdotool key NAME, or type) until the window shows: "menu" the
# graph menu's sixth button, "section" the section's page (its title, light cyan, drawn once
# the section is computed, with its points after it). Only the rows needed are read, so
# that a look at the window takes a millisecond, not the tens a whole picture would.
answer_ms() {
  python3 - "$window" "$1" "$2" "$3" <<'PY'
import os, subprocess, sys, time
sys.path.insert(0, os.environ["HERE"])
import window_capture
window, how, key, wanted = int(sys.argv[1], 0), sys.argv[2], sys.argv[3], sys.argv[4]
display = window_capture.Display()
size = (451, 13) if wanted == "menu" else (640, 56)
def shown(rows):
    if wanted == "menu":
        return rows[12][450] == (255, 255, 255)
    return any((85, 255, 255) in row for row in rows[30:56])
start = time.monotonic()
subprocess.run(["xdotool", how, key], check=True)
while time.monotonic() - start < 10:
    rows = display.capture(window, *size)
    if rows is not None and shown(rows):
        print("%.1f" % ((time.monotonic() - start) * 1000))
        raise SystemExit(0)
print("10000")
PY
}

long_sweep() {
  xdotool type B
  sleep 0.3
  xdotool type 1
  xdotool key Tab Tab
  xdotool type 2000
  xdotool type 1000000
  xdotool key Return
  sleep 0.5
}

median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

: >"$work/section" >"$work/esc" >"$work/close"
for round in 1 2 3 4 5; do
  start_program
  answer_ms type S section >>"$work/section"
  long_sweep
  answer_ms key Escape menu >>"$work/esc"
  long_sweep
  start=$(date +%s%N)
  "$work/close_window" "$window"
  while kill -0 "$app" 2>/dev/null; do sleep 0.002; done
  echo $((($(date +%s%N) - start) / 1000000)) >>"$work/close"
  wait "$app" || echo "the program ended with status $? after the close" >&2
  app=""
done
record window_section_page_ms "$(median <"$work/section")" ms
record window_sweep_esc_ms "$(median <"$work/esc")" ms
record window_sweep_close_ms "$(median <"$work/close")" ms
