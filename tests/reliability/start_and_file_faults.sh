#!/usr/bin/env bash
# Faults outside the program's control, without a display: no display to open a window on,
# the adapter "none", and a script whose shot or csv file cannot be written. Each must be
# reported plainly and end the program at once with its status, writing nothing else.
#   bash start_and_file_faults.sh PALLORIN SOURCE_DIR
set -u
pallorin=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $1"; failures=$((failures + 1)); }

# case name, expected status, expected first line on the given stream (out or err), command...
# Standard input is no terminal, so nothing may wait for a key; 20 s is ample for all.
expect() {
  local what=$1 status=$2 stream=$3 line=$4
  shift 4
  (cd "$work/run" && timeout 20 "$@" </dev/null >"$work/out.txt" 2>"$work/err.txt")
  local got=$?
  [ "$got" = 124 ] && fail "$what: did not end within 20 s"
  [ "$got" = "$status" ] || fail "$what: exit status $got, wanted $status"
  grep -q -F -- "$line" "$work/$stream.txt" ||
    fail "$what: no '$line' on standard ${stream/err/error} ($(head -c 200 "$work/$stream.txt"))"
  echo "ok: $what"
}

mkdir -p "$work/run"
printf 'key Q\n' >"$work/quit.script"
expect "no display" 1 out "Graphics Error: " env -u DISPLAY -u WAYLAND_DISPLAY "$pallorin"
expect "adapter none in a window" 1 out "Graphics Error: " "$pallorin" --adapter none
expect "adapter none headless" 1 out "Graphics Error: " "$pallorin" --adapter none --headless --script "$work/quit.script"

# A shot into a missing folder, a shot onto a folder and a csv into a missing folder; each
# script would write another file afterwards, which must not appear.
printf 'wait 10\nshot %s/missing/a.png\nshot %s/run/after.png\n' "$work" "$work" >"$work/shot.script"
printf 'shot %s/run\ncsv %s/run/after.csv\n' "$work" "$work" >"$work/folder.script"
printf 'key Space\ncsv %s/missing/run.csv\nshot %s/run/after.png\n' "$work" "$work" >"$work/csv.script"
expect "shot into a missing folder" 2 err "script line 2: cannot write $work/missing/a.png" \
  "$pallorin" --headless --script "$work/shot.script"
expect "shot onto a folder" 2 err "script line 1: cannot write $work/run" \
  "$pallorin" --headless --script "$work/folder.script"
expect "csv into a missing folder" 2 err "script line 2: cannot write $work/missing/run.csv" \
  "$pallorin" --headless --script "$work/csv.script"
left=$(cd "$work" && find run missing -mindepth 1 2>/dev/null)
[ -z "$left" ] || fail "files were written: $left"

[ "$failures" = 0 ] || exit 1
