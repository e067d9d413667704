#!/usr/bin/env bash
# A script's wait in the real window under Xvfb: the program runs on in real time while the
# wait passes, so the data screen's cursor cell is inverse after 450 ms (the blink step is
# 300 ms) and back in its normal look 300 ms later, as the same script shows headless.
# Usage: bash window_script_wait.sh <pallorin> <source-dir>
set -u
pallorin="$1"
# shellcheck source-path=SCRIPTDIR source=../support/window_test.bash
source "$(dirname "$0")/../support/window_test.bash"
require_tools Xvfb xdotool cmp
make_work_folder

# The script of one run, its shots in the folder given.
write_script() {
  printf 'key n\nshot %s/shown.png\nwait 450\nshot %s/inverse.png\nwait 300\nshot %s/back.png\nkey Esc\nkey r\nkey q\n' \
    "$1" "$1" "$1" > "$1/script.txt"
}

# Shown and back are the same picture, inverse differs from both.
check_blink() {
  local where="$1" dir="$2"
  cmp -s "$dir/shown.png" "$dir/back.png" || { echo "FAIL: $where: the cursor cell is not back after 750 ms"; exit 1; }
  ! cmp -s "$dir/shown.png" "$dir/inverse.png" || { echo "FAIL: $where: the cursor cell did not blink during the wait"; exit 1; }
}

mkdir -p "$work/headless" "$work/window"
write_script "$work/headless"
"$pallorin" --headless --date 1992-01-21 --script "$work/headless/script.txt" > /dev/null 2>&1 ||
  { echo "FAIL: the headless run did not end with status 0"; exit 1; }
check_blink headless "$work/headless"

start_xvfb 1024x768x24

write_script "$work/window"
# Leak checking is left to the headless run (see window_session.sh).
ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0" SDL_AUDIODRIVER=dummy timeout 60 \
  "$pallorin" --scale 1 --date 1992-01-21 --script "$work/window/script.txt" > "$work/window.out" 2>&1 ||
  { echo "FAIL: the window run did not end with status 0"; cat "$work/window.out"; exit 1; }
check_blink window "$work/window"
cmp -s "$work/headless/inverse.png" "$work/window/inverse.png" ||
  { echo "FAIL: the window's inverse cell differs from the headless one"; exit 1; }
echo "PASS"
