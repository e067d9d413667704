#!/usr/bin/env bash
# The window's default scale under Xvfb desktops of several sizes: the largest whole factor
# at which the picture and a window manager's frame fit, so that a 1600 x 1000 desktop gets
# scale 1 (scale 2 and a title bar would run off the bottom); --scale still overrides.
# Usage: bash window_scale.sh <pallorin> <source-dir>
set -u
pallorin="$1"
for tool in Xvfb xdotool; do
  if ! command -v "$tool" > /dev/null; then
    echo "SKIP: $tool is not installed"
    exit 0
  fi
done
work="$(mktemp -d)"
xvfb_pid=""
app_pid=""
cleanup() {
  [ -n "$app_pid" ] && kill "$app_pid" 2> /dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2> /dev/null
  wait 2> /dev/null
  rm -rf "$work"
}
trap cleanup EXIT
failures=0
printf 'wait 600000\n' > "$work/stay.script"

# desktop size, options, the window size wanted
check() {
  local desktop="$1" options="$2" wanted="$3" display=""
  for n in $(seq $((150 + RANDOM % 300)) 600); do
    if [ ! -e "/tmp/.X$n-lock" ] && [ ! -e "/tmp/.X11-unix/X$n" ]; then display=":$n"; break; fi
  done
  Xvfb "$display" -screen 0 "${desktop}x24" -nolisten tcp > "$work/xvfb.log" 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 100); do DISPLAY="$display" xdotool getmouselocation > /dev/null 2>&1 && break; sleep 0.1; done
  # shellcheck disable=SC2086
  DISPLAY="$display" SDL_AUDIODRIVER=dummy "$pallorin" $options --script "$work/stay.script" > /dev/null 2>&1 &
  app_pid=$!
  local window size=""
  window="$(DISPLAY="$display" timeout 20 xdotool search --sync --onlyvisible --name '^Pallorin' | head -n 1)"
  if [ -n "$window" ]; then
    eval "$(DISPLAY="$display" xdotool getwindowgeometry --shell "$window")"
    size="${WIDTH}x${HEIGHT}"
  fi
  if [ "$size" != "$wanted" ]; then
    echo "FAIL: on a $desktop desktop with '$options' the window is '$size', wanted $wanted"
    failures=$((failures + 1))
  fi
  kill "$app_pid" 2> /dev/null
  wait "$app_pid" 2> /dev/null
  kill "$xvfb_pid" 2> /dev/null
  wait "$xvfb_pid" 2> /dev/null
  app_pid=""
  xvfb_pid=""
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
