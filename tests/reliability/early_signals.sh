#!/usr/bin/env bash
# SIGTERM, SIGINT and SIGHUP end the program with status 0 from its first moment: here while
# it reads and parses a script of 1,000,000 lines, long before its first wait.
#   bash early_signals.sh PALLORIN SOURCE_DIR
set -u
pallorin=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $1"; failures=$((failures + 1)); }

yes 'move 1 1' | head -n 999999 >"$work/long.script"
echo 'key Q' >>"$work/long.script"

# Measures how long the program takes to read and parse the script and quit (its first
# and only wait takes every line), so that the signals below come while it is still at it.
start=$(date +%s%N)
"$pallorin" --headless --script "$work/long.script" >/dev/null 2>&1
parse_ms=$((($(date +%s%N) - start) / 1000000))
echo "reading, parsing and quitting take $parse_ms ms"

# Waits until the process catches the three signals or has ended: on a loaded machine its
# start before main can outlast the shortest delay, and a signal then is not the program's.
await_handlers() {
  local mask
  while mask=$(awk '/^SigCgt/ {print $2}' "/proc/$1/status" 2>/dev/null) && [ -n "$mask" ]; do
    (((16#$mask & 0x4003) == 0x4003)) && return
    sleep 0.001
  done
}

sent=0
for signal in TERM INT HUP; do
  for fraction in 1 3 6 9; do
    delay_ms=$((parse_ms * fraction / 10))
    "$pallorin" --headless --script "$work/long.script" >/dev/null 2>"$work/err.txt" &
    pid=$!
    await_handlers "$pid"
    sleep "$(awk -v ms="$delay_ms" 'BEGIN { printf "%.3f", ms / 1000 }')"
    if ! kill -"$signal" "$pid" 2>/dev/null; then
      wait "$pid"
      continue  # ended before the signal: nothing to check this time
    fi
    sent=$((sent + 1))
    wait "$pid"
    status=$?
    [ "$status" = 0 ] || fail "SIG$signal after $delay_ms ms: exit status $status, wanted 0"
    [ -s "$work/err.txt" ] && fail "SIG$signal after $delay_ms ms: $(head -c 200 "$work/err.txt")"
  done
done
[ "$sent" -ge 6 ] || fail "only $sent of 12 signals came while the program ran"
echo "$sent signals sent while the script was read and parsed"
[ "$failures" = 0 ] || exit 1
