#!/usr/bin/env bash
# A window that cannot be opened names the display and the reason: no display set, a display
# with no server, a server the program has too few file descriptors to reach, and one that
# refuses it. Each is one "Graphics Error: " line and status 1, at once.
#   bash display_unreachable.sh PALLORIN SOURCE_DIR
set -u
pallorin=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../support/window_test.bash"
require_tools Xvfb xdotool
make_work_folder
failures=0
fail() { echo "FAIL: $1"; failures=$((failures + 1)); }
printf 'key Q\n' >"$work/quit.script"

# case name, expected line (an extended regular expression), how to run the program
# (environment and limits)...
expect_line() {
  local what=$1 line=$2 before=$failures
  shift 2
  (cd "$work" && timeout 20 "$@" </dev/null >"$work/out.txt" 2>/dev/null)
  local status=$?
  [ "$status" = 1 ] || fail "$what: exit status $status, wanted 1"
  head -n 1 "$work/out.txt" | grep -q -E -x -- "$line" || fail "$what: '$(head -c 200 "$work/out.txt")'"
  [ "$failures" = "$before" ] && echo "ok: $what"
}

free=90
while [ -e "/tmp/.X11-unix/X$free" ] || [ -e "/tmp/.X$free-lock" ]; do free=$((free + 1)); done
expect_line "no display set" \
  "Graphics Error: no display found to open a window on \(DISPLAY and WAYLAND_DISPLAY unset\)" \
  env -u DISPLAY -u WAYLAND_DISPLAY "$pallorin" --script quit.script
expect_line "a display with no server" \
  "Graphics Error: cannot open the display :$free: No such file or directory" \
  env DISPLAY=":$free" "$pallorin" --script quit.script

start_xvfb 800x600x24
# One descriptor beyond the standard streams, those the test runner passes on closed first.
expect_line "too few file descriptors" \
  "Graphics Error: cannot open the display $DISPLAY: too few file descriptors \(at most 4\)" \
  bash -c 'for fd in $(ls /proc/$$/fd); do [ "$fd" -gt 2 ] && eval "exec $fd>&-"; done
    ulimit -n 4 && exec "$@"' - "$pallorin" --script quit.script

# A server that takes only clients with its cookie.
if command -v xauth >/dev/null; then
  kill "$xvfb_pid" && wait "$xvfb_pid" 2>/dev/null
  xauth -q -f "$work/cookie" add ":$free" . "$(od -An -N16 -tx1 /dev/urandom | tr -d ' \n')" 2>/dev/null
  Xvfb ":$free" -auth "$work/cookie" -nolisten tcp >/dev/null 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 100); do [ -e "/tmp/.X11-unix/X$free" ] && break; sleep 0.1; done
  expect_line "a server that refuses the program" \
    "Graphics Error: cannot open the display :$free: it refused the connection" \
    env DISPLAY=":$free" XAUTHORITY="$work/no-cookie" "$pallorin" --script quit.script
else
  echo "skipped: a server that refuses the program (no xauth)"
fi
[ "$failures" = 0 ] || exit 1
