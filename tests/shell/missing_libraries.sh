#!/usr/bin/env bash
# SDL2 and muParser are loaded only when used: the program does not link them, and when they
# cannot be loaded the window fails as a graphics error and a damping formula as a bad option.
# Usage: bash missing_libraries.sh <pallorin> <source-dir>
set -u
pallorin="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failures=0

# expect NAME STATUS STREAM PATTERN -- ARGS...: runs pallorin ARGS with the broken libraries
# first on the search path and checks the status and the first line of STREAM (out or err).
expect() {
  local name="$1" status="$2" stream="$3" pattern="$4"
  shift 5
  LD_LIBRARY_PATH="$work/broken" "$pallorin" "$@" > "$work/out" 2> "$work/err" < /dev/null
  local got=$?
  local first
  first="$(head -n 1 "$work/$stream")"
  if [ "$got" -ne "$status" ] || ! [[ "$first" =~ $pattern ]]; then
    echo "FAIL $name: status $got (want $status), first $stream line '$first' (want /$pattern/)"
    failures=$((failures + 1))
  fi
}

linked="$(ldd "$pallorin")"
for library in libSDL2 libmuparser; do
  if grep -q "$library" <<< "$linked"; then
    echo "FAIL the program links $library"
    failures=$((failures + 1))
  fi
done

# Empty files of the libraries' names, which the loader refuses.
mkdir "$work/broken"
: > "$work/broken/libSDL2-2.0.so.0"
: > "$work/broken/libmuparser.so.2"
printf 'key Q\n' > "$work/quit.txt"

expect headless-needs-neither 0 out '' -- --headless --script "$work/quit.txt"
expect window 1 out '^Graphics Error: cannot load libSDL2-2\.0\.so\.0: .+' --
# A sanitized build finds its own muParser through its run path, before LD_LIBRARY_PATH.
if readelf -d "$pallorin" 2>/dev/null | grep -q 'RPATH.*sanitized-muparser'; then
  echo "skipped: formula (a sanitized build loads its own muParser first)"
else
  expect formula 2 err '^pallorin: --user-damping: cannot load libmuparser\.so\.2: .+' -- \
    --headless --script "$work/quit.txt" --user-damping '-b*omega'
fi

if [ "$failures" -ne 0 ]; then exit 1; fi
echo "missing libraries: all cases passed"
