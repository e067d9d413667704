#!/usr/bin/env bash
# The window's default scale under Xvfb desktops of several sizes: the largest whole factor
# at which the picture and a window manager's frame fit, so that a 1600 x 1000 desktop gets
# scale 1 (scale 2 and a title bar would run off the bottom); --scale still overrides.
# Usage: bash window_scale.sh <pallorin> <source-dir>
set -u
pallorin="$1"
# shellcheck source-path=SCRIPTDIR source=../support/window_test.bash
source "$(dirname "$0")/../support/window_test.bash"
require_tools Xvfb xdotool
make_work_folder
failures=0
printf 'wait 600000\n' > "$work/stay.script"

# desktop size, options, the window size wanted
check() {
  local desktop="$1" options="$2" wanted="$3"
  start_xvfb "${desktop}x24"
  # shellcheck disable=SC2086
  SDL_AUDIODRIVER=dummy "$pallorin" $options --script "$work/stay.script" > /dev/null 2>&1 &
  app_pid=$!
  local window size=""
  window="$(timeout 20 xdotool search --sync --onlyvisible --name '^Pallorin' | head -n 1)"
  if [ -n "$window" ]; then
    eval "$(xdotool getwindowgeometry --shell "$window")"
    size="${WIDTH}x${HEIGHT}"
  fi
  if [ "$size" != "$wanted" ]; then
    echo "FAIL: on a $desktop desktop with '$options' the window is '$size', wanted $wanted"
    failures=$((failures + 1))
  fi
  kill "$app_pid" 2> /dev/null
  wait "$app_pid" 2> /dev/null
  app_pid=""
  stop_xvfb
}

check 1600x1000 "" 640x480
check 1920x1080 "" 1280x960
check 1920x1080 "--adapter cga" 1280x400
check 3000x2400 "" 2560x1920
check 1600x1000 "--scale 2" 1280x960
if [ "$failures" -ne 0 ]; then
  echo "$failures failed"
  exit 1
fi
echo "window scale: all passed"
