#!/usr/bin/env bash
# A long sweep of the bifurcation diagram in the real window under Xvfb, driven with xdotool:
# the window stays live while the workers compute (Esc answers, the sweep stops and the graph
# menu comes back, the finished columns kept), and closing the window during a sweep ends
# the program with status 0. How fast each answers is bench/window_sweep.sh's figure; here
# a generous bound only tells a live window from a hung one.
# Usage: bash window_sweep.sh <pallorin> <source-dir>
set -u
pallorin="$1"
source_dir="$2"
here="$(cd "$(dirname "$0")" && pwd)"
# shellcheck source-path=SCRIPTDIR source=../support/window_test.bash
source "$(dirname "$0")/../support/window_test.bash"
require_tools Xvfb xdotool python3 cc
make_work_folder
fail() {
  echo "FAIL: $*"
  exit 1
}
build_close_window "$source_dir"
start_xvfb 1024x768x24
export HERE="$here"

# Starts the program on the classic driven pendulum and waits for its window.
start_program() {
  ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0" SDL_AUDIODRIVER=dummy \
    "$pallorin" --scale 1 --date 1992-01-21 --set m=1 --set R=9.8 --set b=48.02 \
    --set T0=9.425 --set dt=0.047 --set driving=2 --set F0=12 --set delay=0 \
    > "$work/window.out" 2>&1 &
  app_pid=$!
  window="$(timeout 20 xdotool search --sync --onlyvisible --name '^Pallorin' | head -n 1)"
  [ -n "$window" ] || fail "the window did not appear"
  xdotool windowfocus --sync "$window" 2> /dev/null
  sleep 0.3
}

# Seconds until the graph menu's sixth button is on the window (the white left edge of its
# box, where the message line is blue), at most the seconds given; "never" when it does not
# come.
menu_seconds() {
  python3 - "$window" "$1" <<'PY'
import os, sys, time
sys.path.insert(0, os.environ["HERE"])
import window_capture
display, start = window_capture.Display(), time.monotonic()
while time.monotonic() - start < float(sys.argv[2]):
    rows = display.capture(int(sys.argv[1], 0), 640, 480)
    if rows is not None and rows[12][450] == (255, 255, 255):
        print("%.3f" % (time.monotonic() - start))
        raise SystemExit(0)
    time.sleep(0.005)
print("never")
PY
}

# The graphs, then B and a sweep that would take hours: 2,000 values, a million periods of
# transient each.
start_long_sweep() {
  xdotool type g
  sleep 0.5
  xdotool type B
  sleep 0.5
  xdotool type 1
  xdotool key Tab Tab
  xdotool type 2000
  xdotool type 1000000
  xdotool key Return
  sleep 1
}

start_program
start_long_sweep
[ "$(menu_seconds 0.1)" = never ] || fail "the graph menu was back before the sweep could end"
xdotool key Escape
answer="$(menu_seconds 5)"
[ "$answer" != never ] || fail "Esc during the sweep was not answered"
xdotool type r
xdotool type q
await_program_end
app_pid=""
[ "$status" = 0 ] || fail "quitting after the stopped sweep ended with status $status"

start_program
start_long_sweep
"$work/close_window" "$window"
await_program_end 5
app_pid=""
[ "$status" = 0 ] || fail "closing the window during the sweep ended with status $status"
echo "window sweep: all passed (Esc answered after ${answer} s)"
