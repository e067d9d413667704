#!/usr/bin/env bash
# Space during an animated page in the real window under Xvfb, driven with xdotool: the page
# holds (the title says so, the picture stays), a key typed meanwhile stays for the graph
# menu, Space again goes on to the same finished page as a headless run; closing the window
# while a page is held ends the program with status 0.
# Usage: bash window_pause.sh <pallorin> <source-dir>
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

# The headless run makes the expected picture: the phase page after the time page.
printf 'key g\nkey p\nshot %s/phase.png\nkey r\nkey q\n' "$work" > "$work/script.txt"
"$pallorin" --headless --script "$work/script.txt" --date 1992-01-21 > /dev/null 2>&1 ||
  fail "the headless run did not end with status 0"

start_xvfb 1024x768x24

# Starts the program and waits for its window; sets app_pid and window.
start_program() {
  ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0" SDL_AUDIODRIVER=dummy \
    "$pallorin" --scale 1 --date 1992-01-21 > "$work/window.out" 2>&1 &
  app_pid=$!
  window="$(timeout 20 xdotool search --sync --onlyvisible --name '^Pallorin' | head -n 1)"
  [ -n "$window" ] || fail "the window did not appear"
  xdotool windowfocus --sync "$window" 2> /dev/null
  sleep 0.3
}

# Waits until the window's title matches the pattern (grep -E), at most 5 s.
await_title() {
  for _ in $(seq 50); do
    xdotool getwindowname "$window" 2> /dev/null | grep -Eq "$1" && return 0
    sleep 0.1
  done
  fail "the title '$(xdotool getwindowname "$window" 2> /dev/null)' never matched '$1'"
}

# The window's picture as a PPM file.
capture() {
  python3 - "$window" "$1" <<'PY'
import os, sys
sys.path.insert(0, os.environ["HERE"])
import window_capture
rows = window_capture.Display().capture(int(sys.argv[1], 0), 640, 480)
if rows is None:
    raise SystemExit("the window could not be read")
window_capture.write_ppm(sys.argv[2], rows)
PY
}
export HERE="$here"

# Space holds the page: the title says so and the picture stays while time passes.
start_program
xdotool type g
sleep 0.3
xdotool key space
await_title 'paused'
sleep 0.3
capture "$work/held1.ppm" || fail "cannot read the window"
sleep 1
capture "$work/held2.ppm" || fail "cannot read the window"
cmp -s "$work/held1.ppm" "$work/held2.ppm" || fail "the held page went on drawing"

# A key typed while held stays for the graph menu; Space goes on to the same page as headless.
xdotool type p
xdotool key space
await_title '^Pallorin - Ctrl\+S picture, Ctrl\+E data, F2 keys$'
python3 "$here/window_capture.py" "$window" "$work/phase.png" 20 "$work/phase-window.ppm" ||
  fail "after the hold the window differs from the headless phase page"
xdotool type r
xdotool type q
await_program_end
app_pid=""
[ "$status" = 0 ] || fail "quitting after the held page ended with status $status"

# Closing the window while a page is held ends the program with status 0.
start_program
xdotool type g
sleep 0.3
xdotool key space
await_title 'paused'
"$work/close_window" "$window"
await_program_end
app_pid=""
[ "$status" = 0 ] || fail "closing the window while held ended with status $status"
echo "window pause: all passed"
