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
expect "shot onto a folder" 2 err "script line 1: cannot write $work/run: not a regular file" \
  "$pallorin" --headless --script "$work/folder.script"
expect "csv into a missing folder" 2 err "script line 2: cannot write $work/missing/run.csv" \
  "$pallorin" --headless --script "$work/csv.script"
# A FIFO with no reader, given to shot or csv: refused at once, nothing waits on it.
mkfifo "$work/fifo"
for command in shot csv; do
  printf 'key G\n%s %s/fifo\nshot %s/run/after.png\n' "$command" "$work" "$work" >"$work/fifo.script"
  expect "$command onto a FIFO" 2 err "script line 2: cannot write $work/fifo: not a regular file" \
    "$pallorin" --headless --script "$work/fifo.script"
done
left=$(cd "$work" && find run missing -mindepth 1 2>/dev/null)
[ -z "$left" ] || fail "files were written: $left"

# A write cut short (a file-size limit, a full disk) leaves the file that stood there before
# untouched and no temporary file: the files are written whole or not at all.
# case name, folder, file, script command, how to run the program...
expect_old_file_kept() {
  local what=$1 folder=$2 file=$3 command=$4
  shift 4
  printf 'the old file\n' >"$folder/$file"
  printf 'key G\nwait 3000\n%s %s/%s\nkey R\nkey Q\n' "$command" "$folder" "$file" >"$work/cut.script"
  expect "$what" 2 err "script line 3: cannot write $folder/$file: " "$@" --headless --script "$work/cut.script"
  [ "$(cat "$folder/$file")" = "the old file" ] || fail "$what: the old file was changed"
  [ "$(ls -A "$folder")" = "$file" ] || fail "$what: files left behind: $(ls -A "$folder")"
  rm -f "$folder/$file"
}
mkdir -p "$work/limited"
expect_old_file_kept "csv under a file-size limit" "$work/limited" run.csv csv bash -c 'ulimit -f 8 && exec "$@"' - "$pallorin"
expect_old_file_kept "shot under a file-size limit" "$work/limited" page.png shot bash -c 'ulimit -f 8 && exec "$@"' - "$pallorin"

# A full disk: an 8 KiB tmpfs of a private mount namespace, where the system allows one.
if unshare -rm sh -c 'mount -t tmpfs tmpfs "$1"' - "$work" 2>/dev/null; then
  mkdir -p "$work/full"
  for command in csv shot; do
    # The old file is made inside the namespace, since the tmpfs is seen only there.
    printf 'key G\nwait 3000\n%s %s/%s\nkey R\nkey Q\n' "$command" "$work/full" out.bin >"$work/full.script"
    expect "$command on a full disk" 2 err "script line 3: cannot write $work/full/out.bin: No space left on device" \
      unshare -rm bash -c 'mount -t tmpfs -o size=8k tmpfs "$1" || exit 9
        printf "the old file\n" >"$1/out.bin"; "$2" --headless --script "$3"; status=$?
        [ "$(cat "$1/out.bin")" = "the old file" ] || { echo "the old file was changed" >&2; exit 9; }
        [ "$(ls -A "$1")" = out.bin ] || { echo "files left behind: $(ls -A "$1")" >&2; exit 9; }
        exit $status' - "$work/full" "$pallorin" "$work/full.script"
  done
else
  echo "skipped: no private mount namespace for a full disk"
fi

[ "$failures" = 0 ] || exit 1
