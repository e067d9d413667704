#!/usr/bin/env bash
# The program in a real window under its own Xvfb, ended from outside at awkward moments:
# the window closed (as by a window manager's close button) during start-up, during an
# animation, inside the data screen and inside the read-out; the window destroyed under the
# program; SIGTERM and SIGINT at a menu, during an animation and inside screens. Every time the program
# must end at once with status 0 (1 and one line when its connection to the X server is
# killed or the server goes), its window gone, no process of it left, no file left
# in the folder it ran in and nothing on standard error (there is no sound device).
#   bash window_faults.sh PALLORIN SOURCE_DIR
set -u
pallorin=$1
source_dir=$2
# shellcheck source-path=SCRIPTDIR source=../support/window_test.bash
source "$(dirname "$0")/../support/window_test.bash"
require_tools Xvfb xdotool cc pgrep
# A program left running is killed outright: it may be the one that does not end.
make_work_folder KILL
start_xvfb 1024x768x24
# A beep must be skipped without a word on standard error.
without_sound_device
unset SDL_AUDIODRIVER
# Under LeakSanitizer the suppressions used are listed on standard error: not wanted here.
export LSAN_OPTIONS="${LSAN_OPTIONS:-}:print_suppressions=0"
build_close_window "$source_dir"

failures=0
fail() { echo "FAIL: $1"; failures=$((failures + 1)); }

# Starts the program in the window, driven in real time by a script that puts it where the
# case needs it and then leaves it waiting; waits for its window. Sets app_pid and window.
start_program() {
  printf '%b' "$1" >"$work/session.script"
  mkdir -p "$work/cwd"
  (cd "$work/cwd" && exec "$pallorin" --scale 1 --script "$work/session.script" </dev/null >"$work/out.txt" 2>"$work/err.txt") &
  app_pid=$!
  window=$(timeout 20 xdotool search --sync --onlyvisible --name '^Pallorin' 2>/dev/null | head -1)
}

# Waits up to 30 s (a loaded machine, a sanitizer build) for a line of the program's trace.
wait_for_output() {
  for _ in $(seq 300); do grep -q -F -x "$1" "$work/out.txt" && return 0; sleep 0.1; done
  return 1
}

# Waits up to 20 s for the program to end; checks its status (0 unless given), the window
# gone, no process left, no file left and standard error empty (or that one line, if given).
expect_clean_end() {
  local what=$1 wanted=${2:-0} message=${3:-} status
  await_program_end 20
  if [ "$status" = timeout ]; then
    fail "$what: still running 20 s later"
    kill -9 "$app_pid" 2>/dev/null
  elif [ "$status" != "$wanted" ]; then
    fail "$what: exit status $status, wanted $wanted ($(head -c 300 "$work/err.txt"))"
  fi
  app_pid=
  if xdotool search --name '^Pallorin' >/dev/null 2>&1; then fail "$what: a window is left"; fi
  if pgrep -f "$work/session.script" >/dev/null; then fail "$what: a process is left"; fi
  if [ -n "$(ls -A "$work/cwd")" ]; then fail "$what: files left behind: $(ls -A "$work/cwd")"; fi
  if [ -n "$message" ]; then
    [ "$(cat "$work/err.txt")" = "$message" ] || fail "$what: standard error: $(head -c 300 "$work/err.txt")"
  elif [ -s "$work/err.txt" ]; then
    fail "$what: standard error: $(head -c 300 "$work/err.txt")"
  fi
  echo "ok: $what"
}

# case name, script, the trace line that shows the program got there ("" for none), ending,
# seconds to let pass before the ending
run_case() {
  local what=$1 script=$2 reached=$3 ending=$4 pause=${5:-0}
  start_program "$script"
  if [ -z "$window" ]; then fail "$what: no window appeared"; kill -9 "$app_pid"; app_pid=; return; fi
  if [ -n "$reached" ] && ! wait_for_output "$reached"; then fail "$what: never got there"; fi
  sleep "$pause"
  case $ending in
    close) "$work/close_window" "$window" ;;
    TERM | INT) kill -"$ending" "$app_pid" ;;
    destroy) xdotool windowclose "$window" ;;
    kill) xdotool windowkill "$window" ;;
    xkill) xkill -id "$window" >/dev/null ;;
    server) stop_xvfb ;;
  esac
  case $ending in
    kill | xkill | server) expect_clean_end "$what" 1 "the display connection was lost" ;;
    *) expect_clean_end "$what" ;;
  esac
}

# The animation of a page takes 400 x 5 ms; the script's long wait keeps the program waiting
# at its menu or screen until it is ended.
stay='wait 600000\n'
run_case "window closed during start-up" "$stay" "" close
run_case "window closed during the animation" "key G\n$stay" "" close 0.5
run_case "window closed inside the data screen" "key N\n$stay" "message Press <ENTER> to accept data" close
run_case "window closed inside the read-out" "key G\nkey V\n$stay" \
  "message Click inside one of the graphs to measure coordinates, outside to EXIT" close
run_case "window destroyed during the animation" "key G\n$stay" "" destroy 0.5
run_case "window destroyed at the main menu" "$stay" "" destroy
run_case "SIGTERM at the main menu" "$stay" "" TERM
run_case "SIGTERM after a beep opened the audio" "key O\ntype 9\nkey Enter\n$stay" "beep" TERM
run_case "SIGTERM during the animation" "key G\n$stay" "" TERM 0.5
run_case "SIGINT inside the options screen" "key O\n$stay" "message Press <ENTER> to accept data" INT
run_case "SIGINT inside the read-out" "key G\nkey V\n$stay" \
  "message Click inside one of the graphs to measure coordinates, outside to EXIT" INT
# The connection to the X server broken under the program: its client killed (xkill,
# xdotool windowkill) or the server itself gone (last, since it ends the display).
run_case "connection killed at the main menu" "$stay" "" xkill
run_case "connection killed during the animation" "key G\n$stay" "" kill 0.5
run_case "connection killed after a beep opened the audio" "key O\ntype 9\nkey Enter\n$stay" "beep" xkill
run_case "connection killed inside the data screen" "key N\n$stay" "message Press <ENTER> to accept data" kill
run_case "X server gone during the animation" "key G\n$stay" "" server 0.5

[ "$failures" = 0 ] || exit 1
