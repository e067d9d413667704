#!/usr/bin/env bash
# A closed terminal (SIGHUP) ends the program as SIGTERM does: status 0, nothing on standard
# error and no temporary file left, even in the middle of writing its files. A standard
# output whose reader has gone (`| true`) loses only the trace: the run goes on and writes
# its files.
#   bash hang_up_and_closed_pipe.sh PALLORIN SOURCE_DIR
set -u
pallorin=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $1"; failures=$((failures + 1)); }

# A run shown, then 1,000 CSV files written one over the other into a folder.
mkdir "$work/out"
{
  printf 'key G\nwait 3000\n'
  yes "csv $work/out/run.csv" | head -n 1000
  printf 'key R\nkey Q\n'
} >"$work/writes.script"

sent=0
for delay in 0.2 0.4 0.6 0.8 1.0 1.3; do
  "$pallorin" --headless --script "$work/writes.script" >/dev/null 2>"$work/err.txt" &
  pid=$!
  sleep "$delay"
  if ! kill -HUP "$pid" 2>/dev/null; then
    wait "$pid"
    continue  # ended before the signal: nothing to check this time
  fi
  sent=$((sent + 1))
  wait "$pid"
  status=$?
  [ "$status" = 0 ] || fail "SIGHUP after $delay s: exit status $status, wanted 0"
  [ -s "$work/err.txt" ] && fail "SIGHUP after $delay s: $(head -c 200 "$work/err.txt")"
  left=$(ls -A "$work/out" | grep -v '^run\.csv$')
  [ -z "$left" ] || fail "SIGHUP after $delay s: files left behind: $left"
done
[ "$sent" -ge 3 ] || fail "only $sent of 6 hang-ups came while the program ran"
echo "ok: $sent hang-ups while the files were written"

# Standard output a pipe whose reader has ended before the first trace line.
rm -f "$work/out/"*
printf 'key G\nwait 3000\nshot %s/out/page.png\ncsv %s/out/run.csv\nkey R\nkey Q\n' \
  "$work" "$work" >"$work/closed.script"
{ sleep 0.3; "$pallorin" --headless --script "$work/closed.script" 2>"$work/err.txt"; echo $? >"$work/status"; } | true
wait
status=$(cat "$work/status")
[ "$status" = 0 ] || fail "standard output closed: exit status $status, wanted 0"
[ -s "$work/err.txt" ] && fail "standard output closed: $(head -c 200 "$work/err.txt")"
[ -s "$work/out/page.png" ] && [ -s "$work/out/run.csv" ] ||
  fail "standard output closed: the files were not written ($(ls "$work/out"))"
echo "ok: standard output closed"

[ "$failures" = 0 ] || exit 1
