#!/usr/bin/env bash
# The window's save keys under Xvfb, driven with xdotool: Ctrl+S saves the screen as the PNG
# that the headless `shot` of the same state writes, Ctrl+E the run as the CSV of `csv` with
# its parameters beside it, each save under the first pallorin-NNN of --save-dir that no file
# takes, never over an existing file. The title tells what happened, the folder's name in
# front, for a few seconds, the screen does not change, and a full folder leaves no file and
# only a notice in the title; a read-only one is refused at start-up.
# Usage: bash window_save.sh <pallorin> <source-dir>
set -u
pallorin="$1"
here="$(cd "$(dirname "$0")" && pwd)"
# shellcheck source-path=SCRIPTDIR source=../support/window_test.bash
source "$(dirname "$0")/../support/window_test.bash"
require_tools Xvfb xdotool python3
make_work_folder
failures=0
fail() { echo "FAIL: $1"; failures=$((failures + 1)); }

# The state to save: the time page drawn at once (time delay 0), made headless first.
printf 'key O\nkey Up\ntype 0  \nkey Enter\nkey G\nshot %s/expected.png\ncsv %s/expected.csv\nkey R\nkey Q\n' \
  "$work" "$work" > "$work/headless.script"
"$pallorin" --headless --script "$work/headless.script" --date 1992-01-21 > /dev/null ||
  { echo "FAIL: the headless session did not end with status 0"; exit 1; }

start_xvfb 1024x768x24
without_sound_device
export ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0"

# Starts the program in the window (the command before it, if any, wraps it) and brings it
# to the time page. Sets app_pid and window.
start_at_time_page() {
  "$@" "$pallorin" --scale 1 --date 1992-01-21 --save-dir "$save_dir" > "$work/out.txt" 2> "$work/err.txt" &
  app_pid=$!
  window="$(timeout 20 xdotool search --sync --onlyvisible --name '^Pallorin' | head -n 1)"
  [ -n "$window" ] || { echo "FAIL: the window did not appear"; exit 1; }
  xdotool windowfocus --sync "$window" 2> /dev/null
  for step in "type o" "key Up" "type 0  " "key Return" "type g"; do
    xdotool $step
    sleep 0.2
  done
}

# Waits up to 10 s for the window title to be the text.
expect_title() {
  local title=""
  for _ in $(seq 100); do
    title="$(xdotool getwindowname "$window" 2> /dev/null)"
    [ "$title" = "$1" ] && return 0
    sleep 0.1
  done
  fail "the title is '$title', wanted '$1'"
}

# Waits up to 10 s for a file to appear.
expect_file() {
  for _ in $(seq 100); do [ -e "$1" ] && return 0; sleep 0.1; done
  fail "no file $(basename "$1")"
  return 1
}

# Quits with R, Q and checks status 0 and nothing on standard error.
expect_quit() {
  xdotool type rq
  local status
  await_program_end
  [ "$status" = 0 ] || fail "$1: the program ended with status $status"
  [ -s "$work/err.txt" ] && fail "$1: standard error: $(head -c 300 "$work/err.txt")"
  app_pid=""
}

# Saves into a folder of its own: the numbers, the bytes, the title, the screen.
save_dir="$work/saves"
mkdir -p "$save_dir"
start_at_time_page
expect_title "Pallorin - Ctrl+S picture, Ctrl+E data, F2 keys"
python3 "$here/window_capture.py" "$window" "$work/expected.png" 20 || fail "the time page is not shown"
xdotool key ctrl+s
expect_file "$save_dir/pallorin-001.png" && expect_title "Saved $save_dir/pallorin-001.png"
cmp -s "$save_dir/pallorin-001.png" "$work/expected.png" || fail "the saved picture differs from the headless shot"
xdotool key ctrl+e
expect_file "$save_dir/pallorin-002.txt" && expect_title "Saved $save_dir/pallorin-002.csv"
cmp -s "$save_dir/pallorin-002.csv" "$work/expected.csv" || fail "the saved data differ from the headless csv"
grep -q -x 'delay = 0 ms' "$save_dir/pallorin-002.txt" || fail "the parameters miss the delay: $(cat "$save_dir/pallorin-002.txt")"
[ "$(wc -l < "$save_dir/pallorin-002.txt")" = 13 ] || fail "the parameters are not 13 lines"
printf 'a picture of its own\n' > "$save_dir/pallorin-003.png"
xdotool key ctrl+s
expect_file "$save_dir/pallorin-004.png" && expect_title "Saved $save_dir/pallorin-004.png"
[ "$(cat "$save_dir/pallorin-003.png")" = "a picture of its own" ] || fail "pallorin-003.png was overwritten"
python3 "$here/window_capture.py" "$window" "$work/expected.png" 20 || fail "the screen changed with the saves"
expect_title "Pallorin - Ctrl+S picture, Ctrl+E data, F2 keys"
expect_quit "saves"
saved="$(cd "$save_dir" && echo *)"
[ "$saved" = "pallorin-001.png pallorin-002.csv pallorin-002.txt pallorin-003.png pallorin-004.png" ] ||
  fail "the folder holds: $saved"

# expect_refusal REASON COMMAND...: the command, the program with a read-only --save-dir,
# ends at start-up with status 2 and one line naming the folder and the reason.
expect_refusal() {
  local reason="$1" status=0
  shift
  "$@" "$pallorin" --save-dir "$save_dir" > /dev/null 2> "$work/err.txt" || status=$?
  [ "$status" = 2 ] || fail "read-only folder: status $status at start-up, not 2"
  [ "$(cat "$work/err.txt")" = "pallorin: --save-dir $save_dir: cannot be written ($reason)" ] ||
    fail "read-only folder: standard error: $(head -c 300 "$work/err.txt")"
}

# A full folder and a read-only one: an 8 KiB tmpfs, or one mounted read-only, in a private
# mount namespace where the system allows one. The full one is found out at the save, the
# read-only one at start-up.
if unshare -rm sh -c 'mount -t tmpfs tmpfs "$1"' - "$work" 2> /dev/null; then
  save_dir="$work/limited"
  mkdir -p "$save_dir"
  mount_tmpfs=(unshare -rm bash -c 'mount -t tmpfs -o "$1" tmpfs "$2" && shift 2 && exec "$@"' -)
  start_at_time_page "${mount_tmpfs[@]}" size=8k "$save_dir"
  xdotool key ctrl+s
  expect_title "Cannot save: No space left on device"
  xdotool key ctrl+e
  sleep 0.5
  expect_title "Cannot save: No space left on device"
  python3 "$here/window_capture.py" "$window" "$work/expected.png" 20 || fail "full: the screen changed"
  # What the program's mount namespace holds, seen through its root.
  if ! left="$(ls -A "/proc/$app_pid/root$save_dir")"; then fail "full: the folder cannot be looked at"
  elif [ -n "$left" ]; then fail "full: files left: $left"; fi
  expect_quit "full folder"
  expect_refusal "Read-only file system" "${mount_tmpfs[@]}" size=8k,ro "$save_dir"
elif [ "$(id -u)" != 0 ]; then
  # Without one, a folder without write permission stands for the read-only one.
  save_dir="$work/read-only"
  mkdir -p "$save_dir"
  chmod 555 "$save_dir"
  expect_refusal "Permission denied"
  chmod 755 "$save_dir"
  echo "skipped: no private mount namespace for a full folder"
else
  echo "skipped: no private mount namespace for a full or read-only folder"
fi

if [ "$failures" -ne 0 ]; then
  echo "$failures failed"
  exit 1
fi
echo "window saves: all passed"
