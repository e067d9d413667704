#!/usr/bin/env bash
# A sanitized build (ASan and UBSan, the fuzzing build too) loads the muParser compiled with
# its sanitizers, never the system's uninstrumented one, so that a memory error inside it
# is reported as well.
#   bash sanitized_muparser.sh PALLORIN SOURCE_DIR
set -u
pallorin=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

if ! grep -q -a __asan_init "$pallorin"; then
  echo "skipped: not a sanitized build"
  exit 0
fi
printf 'key Q\n' >"$work/quit.txt"
LD_DEBUG=files "$pallorin" --headless --script "$work/quit.txt" --user-damping '-b*omega' \
  >/dev/null 2>"$work/loads.txt"
loaded=$(sed -n 's/.*calling init: \(.*libmuparser\.so\.2\)$/\1/p' "$work/loads.txt")
if [ -z "$loaded" ]; then
  echo "FAIL: no muParser was loaded"
  exit 1
fi
if ! nm -D "$loaded" | grep -q ' U __asan_report_load'; then
  echo "FAIL: the muParser loaded, $loaded, is not instrumented"
  exit 1
fi
echo "ok: $loaded"
