#!/usr/bin/env bash
# Only a file that replaces contents is flushed to the disk before its rename: `shot` and
# `csv` over a file that is not empty are, a new file or one over an empty file is not, and
# neither is any numbered save of the save keys (always a new file). The flushes are the
# system calls counted by strace.
#   bash durable_writes.sh PALLORIN SOURCE_DIR
set -u
pallorin=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $1"; failures=$((failures + 1)); }

if ! command -v strace >/dev/null || ! strace -qq -o /dev/null true 2>/dev/null; then
  echo "skipped: strace cannot trace a process here"
  exit 0
fi

# Sets got to the number of flushes of any kind the command made. A sanitized build's leak
# check cannot run under a tracer: the other tests check for leaks.
flushes() {
  ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0 \
    strace -f -qq -e trace=fsync,fdatasync,syncfs,sync,sync_file_range -o "$work/trace" "$@" \
    >/dev/null 2>"$work/err.txt" || fail "$* failed: $(head -c 300 "$work/err.txt")"
  got=$(grep -c -E '^[0-9]+ +(fsync|fdatasync|syncfs|sync|sync_file_range)\(' "$work/trace")
}

# case name, command, what stands at the destination before (none, empty, old), flushes wanted
for command in shot csv; do
  for before in none empty old; do
    rm -f "$work/out"
    case $before in
      empty) : >"$work/out" ;;
      old) echo "the old file" >"$work/out" ;;
    esac
    wanted=0
    [ "$before" = old ] && wanted=1
    printf 'key G\nwait 3000\n%s %s/out\nkey R\nkey Q\n' "$command" "$work" >"$work/one.script"
    flushes "$pallorin" --headless --script "$work/one.script"
    [ "$got" = "$wanted" ] || fail "$command over $before: $got flushes, wanted $wanted"
    [ -s "$work/out" ] || fail "$command over $before: nothing written"
    echo "ok: $command over $before: $got flushes"
  done
done

# The save keys' numbered files, through the tests of the numbering beside this program.
tests=$(dirname "$pallorin")/../tests/platform_tests
if [ -x "$tests" ]; then
  flushes "$tests" --gtest_filter='SaveTest.EachSaveTakesTheNextFreeNumber*:SaveTest.FilesSavedTogether*'
  [ "$got" = 0 ] || fail "numbered saves: $got flushes, wanted 0"
  echo "ok: numbered saves: $got flushes"
else
  echo "skipped: numbered saves (no $tests)"
fi

[ "$failures" = 0 ] || exit 1
