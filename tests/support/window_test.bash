# The set-up shared by the scripts that run the whole program in a real window under a private
# Xvfb: the tools checked, a private work folder removed at the end with the program and the
# server, and the server started. Sourced by tests/*/window_*.sh; not a test of its own.
# The scripts use the variables it sets: work, app_pid, xvfb_pid and DISPLAY.

# A missing tool skips the test (status 0), since the machine cannot run it.
require_tools() {
  local tool
  for tool in "$@"; do
    if ! command -v "$tool" > /dev/null; then
      echo "SKIP: $tool is not installed"
      exit 0
    fi
  done
}

# Makes the private work folder and arranges that the end of the script, however it ends,
# stops the program (with the signal given, TERM by default) and the server and removes the
# folder, so nothing is left running or in the temporary folder.
make_work_folder() {
  work="$(mktemp -d)"
  app_pid=""
  xvfb_pid=""
  app_end_signal="${1:-TERM}"
  trap end_window_test EXIT
}

# The EXIT trap of make_work_folder.
end_window_test() {
  [ -n "$app_pid" ] && kill -"$app_end_signal" "$app_pid" 2> /dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2> /dev/null
  wait 2> /dev/null
  rm -rf "$work"
}

# Builds the helper that closes a window as a window manager's close button does (a
# WM_DELETE_WINDOW message) into $work/close_window, from the source folder given.
build_close_window() {
  cc -o "$work/close_window" "$1/tests/reliability/close_window.c" -lX11 || {
    echo "FAIL: cannot build the close_window helper"
    exit 1
  }
}

# Starts Xvfb with one screen of the size given (WIDTHxHEIGHTxDEPTH) and waits until it takes
# clients. The server picks a free display number itself and writes it to a file, so scripts
# run side by side never race for one. A server that names its display but takes no client
# within 15 s is stopped and another started, up to three; if none does, the test fails with
# the last server's log. Sets xvfb_pid and exports DISPLAY.
start_xvfb() {
  local attempt
  for attempt in 1 2 3; do
    if try_xvfb "$1"; then return 0; fi
    stop_xvfb
  done
  echo "FAIL: Xvfb took no clients in three tries; the last one's log:"
  cat "$work/xvfb.log"
  exit 1
}

# One try of start_xvfb: true once the server takes a client.
try_xvfb() {
  : > "$work/display"
  Xvfb -displayfd 3 -screen 0 "$1" -nolisten tcp 3> "$work/display" > "$work/xvfb.log" 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 150); do
    [ -s "$work/display" ] && break
    sleep 0.1
  done
  [ -s "$work/display" ] || return 1
  DISPLAY=":$(head -n 1 "$work/display")"
  export DISPLAY
  for _ in $(seq 150); do
    xdotool getmouselocation > /dev/null 2>&1 && return 0
    kill -0 "$xvfb_pid" 2> /dev/null || return 1
    sleep 0.1
  done
  return 1
}

# Waits up to the given seconds (10 if none) for the program of app_pid to end; sets status to
# its exit status, or to "timeout" while it still runs.
await_program_end() {
  status=timeout
  for _ in $(seq $((${1:-10} * 10))); do
    if ! kill -0 "$app_pid" 2> /dev/null; then
      wait "$app_pid"
      status=$?
      return
    fi
    sleep 0.1
  done
}

# Ends the server started by start_xvfb and waits for it.
stop_xvfb() {
  kill "$xvfb_pid" 2> /dev/null
  wait "$xvfb_pid" 2> /dev/null
  xvfb_pid=""
}

# No sound device, wherever the test runs: no sound server to reach and no ALSA card of that
# name, so a beep is skipped without a word on standard error.
without_sound_device() {
  mkdir -p "$work/runtime"
  export XDG_RUNTIME_DIR="$work/runtime" PULSE_SERVER="unix:$work/no-sound-server" ALSA_CARD=NoSuchCard
}
