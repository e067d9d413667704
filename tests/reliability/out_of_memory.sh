#!/usr/bin/env bash
# Memory that runs out ends the program with one line, "pallorin: out of memory", and status
# 1, never with an abort: here a 30 MB script under an address-space limit of 20,000 KiB,
# where a small script still runs.
#   bash out_of_memory.sh PALLORIN SOURCE_DIR
set -u
pallorin=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $1"; failures=$((failures + 1)); }
limit=20000

limited() { bash -c 'ulimit -v "$1" && shift && exec "$@"' - "$limit" "$@"; }

printf 'key G\nwait 3000\nshot %s/page.png\nkey R\nkey Q\n' "$work" >"$work/small.script"
if ! limited "$pallorin" --headless --script "$work/small.script" >/dev/null 2>&1; then
  echo "skipped: the program cannot run in $limit KiB (a sanitized build reserves more)"
  exit 0
fi

# 30,000 comment lines of 999 characters, then a quit.
{ head -c 29970000 /dev/zero | tr '\0' '#' | fold -w 999; echo 'key Q'; } >"$work/large.script"
limited "$pallorin" --headless --script "$work/large.script" >"$work/out.txt" 2>"$work/err.txt"
status=$?
[ "$status" = 1 ] || fail "exit status $status, wanted 1"
[ "$(cat "$work/err.txt")" = "pallorin: out of memory" ] ||
  fail "standard error: $(head -c 300 "$work/err.txt")"
[ -s "$work/out.txt" ] && fail "standard output: $(head -c 200 "$work/out.txt")"
[ "$failures" = 0 ] && echo "ok: out of memory under $limit KiB"
[ "$failures" = 0 ] || exit 1
