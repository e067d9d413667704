#!/usr/bin/env bash
# A whole session in the real window under Xvfb, driven with xdotool: each capture of the
# window must equal the screenshot that the same session takes when run headless.
# Usage: bash window_session.sh <pallorin> <source-dir>
set -u
pallorin="$1"
here="$(cd "$(dirname "$0")" && pwd)"
# shellcheck source-path=SCRIPTDIR source=../support/window_test.bash
source "$(dirname "$0")/../support/window_test.bash"
require_tools Xvfb xdotool python3
make_work_folder

# The session as steps: an event, or "shot NAME" for a picture to compare. Menu letters are
# typed in small letters, which the menus take like capitals.
steps=(
  "shot title"
  "key o" "key Up" "type 0  " "key Enter"   # time delay 0: pages appear at once
  "shot options"
  "key g" "shot time"
  "key p" "shot phase"
  "key v" "click 270 290" "shot values"
  "click 20 470" "shot phase-again"
  "key r" "key o" "key Esc" "shot options-again"
  "key h" "shot help"
  "key x" "shot after-help"
  "key n" "type z" "key Enter" "key Esc" "key r"   # letters in a field: a beep
  "key q"
)

# The headless run of the session makes the expected pictures.
script="$work/script.txt"
: > "$script"
for step in "${steps[@]}"; do
  case "$step" in
    "shot "*) echo "shot $work/${step#shot }.png" >> "$script" ;;
    "key Up" | "key Enter" | "key Esc") echo "$step" >> "$script" ;;
    "key "*) echo "key ${step#key }" >> "$script" ;;
    *) echo "$step" >> "$script" ;;
  esac
done
if ! "$pallorin" --headless --script "$script" --date 1992-01-21 > "$work/headless.out" 2>&1; then
  echo "FAIL: the headless session did not end with status 0"
  cat "$work/headless.out"
  exit 1
fi

start_xvfb 1024x768x24

# Under LeakSanitizer the X libraries that SDL loads and unloads again report leaks that
# cannot be told apart by library name, so leak checking is left to the headless run.
# No sound device: standard error must stay empty for the whole session.
without_sound_device
ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0" \
  "$pallorin" --scale 1 --date 1992-01-21 > "$work/window.out" 2> "$work/window.err" &
app_pid=$!
window="$(timeout 20 xdotool search --sync --onlyvisible --name '^Pallorin' | head -n 1)"
[ -n "$window" ] || { echo "FAIL: the window did not appear"; exit 1; }
xdotool mousemove --window "$window" 600 470
xdotool windowfocus --sync "$window" 2> /dev/null

failures=0
for step in "${steps[@]}"; do
  case "$step" in
    "shot "*)
      name="${step#shot }"
      if ! python3 "$here/window_capture.py" "$window" "$work/$name.png" 20 "$work/$name-window.ppm"; then
        echo "FAIL: the window differs from the headless picture at '$name'"
        failures=$((failures + 1))
      fi ;;
    "key Up") xdotool key Up ;;
    "key Enter") xdotool key Return ;;
    "key Esc") xdotool key Escape ;;
    "key "*) xdotool type "${step#key }" ;;
    "type "*) xdotool type "${step#type }" ;;
    "click "*)
      read -r _ x y <<< "$step"
      xdotool mousemove --window "$window" "$x" "$y" mousedown 1
      sleep 0.2
      xdotool mouseup 1 ;;
  esac
  sleep 0.2
done

# Quit ends the program with status 0.
await_program_end
app_pid=""
if [ "$status" != 0 ]; then
  echo "FAIL: the windowed program ended with status $status"
  cat "$work/window.out" "$work/window.err"
  failures=$((failures + 1))
fi
if [ -s "$work/window.err" ]; then
  echo "FAIL: standard error was not empty: $(head -c 300 "$work/window.err")"
  failures=$((failures + 1))
fi
if [ "$failures" -ne 0 ]; then
  echo "$failures failed"
  exit 1
fi
echo "window session: all passed"
