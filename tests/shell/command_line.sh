#!/usr/bin/env bash
# The real binary: each way out gives its exit status and its text on the right stream.
# Usage: bash command_line.sh <pallorin> <source-dir>
set -u
pallorin="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failures=0

# expect NAME STATUS STREAM PATTERN -- ARGS...: runs pallorin ARGS and checks the status and
# that the first line of STREAM (out or err) matches PATTERN.
expect() {
  local name="$1" status="$2" stream="$3" pattern="$4"
  shift 5
  "$pallorin" "$@" > "$work/out" 2> "$work/err" < /dev/null
  local got=$?
  local first
  first="$(head -n 1 "$work/$stream")"
  if [ "$got" -ne "$status" ] || ! [[ "$first" =~ $pattern ]]; then
    echo "FAIL $name: status $got (want $status), first $stream line '$first' (want /$pattern/)"
    failures=$((failures + 1))
  fi
}

printf 'key Q\n' > "$work/quit.txt"
printf 'key G\n' > "$work/graphs.txt"
printf 'key Enter\n' > "$work/enter.txt"

expect version 0 out '^pallorin [0-9]+\.[0-9]+\.[0-9]+$' -- --version
expect help 0 out '^Usage: pallorin \[options\]$' -- --help
expect unknown-option 2 err "^pallorin: unknown option '--colour'$" -- --colour
expect bad-adapter 2 err "^pallorin: unknown adapter 'herc'" -- --adapter herc
expect bad-date 2 err "^pallorin: bad date '2023-02-29'" -- --date=2023-02-29
expect bad-scale 2 err "^pallorin: bad scale '0'" -- --scale 0
expect headless-without-script 2 err '^pallorin: option --headless needs --script FILE$' -- --headless
expect missing-script 2 err '^pallorin: cannot read script /' -- --headless --script "$work/no-such-script"
expect bad-formula 2 err '^pallorin: --user-damping: ' -- --headless --script "$work/quit.txt" --user-damping '-b*'
expect bad-set-up 2 err '^pallorin: --set m=0: Mass m must be a number other than 0$' -- \
  --headless --script "$work/quit.txt" --set theta0=2.5 --set m=0
expect quit 0 out '' -- --headless --script "$work/quit.txt"
expect script-used-up 3 out '' -- --headless --script "$work/graphs.txt" --adapter ega
expect no-adapter 1 out '^Graphics Error: ' -- --headless --script "$work/enter.txt" --adapter none
expect every-option 0 out '' -- --headless --script="$work/quit.txt" --adapter=cga --no-mouse \
  --date 1999-12-31 --scale 3 --fullscreen --user-damping=-b*omega --set damping=4 --set=theta0=2

# A bad command line gives its reason and one line pointing at --help, not the usage.
"$pallorin" --scale 9 2> "$work/err" > /dev/null
if [ "$(cat "$work/err")" != "pallorin: bad scale '9' (use a whole number from 1 to 8)
Try 'pallorin --help' for more information." ]; then
  echo "FAIL reason-and-help-pointer: $(cat "$work/err")"
  failures=$((failures + 1))
fi

# Bytes from an option or a script reach the terminal only as escapes: an escape sequence
# in a formula, a script of 100 NUL bytes.
head -c 100 /dev/zero > "$work/nuls.txt"
for args in "--user-damping omega\x1b[2J" "--script $work/nuls.txt"; do
  read -r option value <<< "$args"
  "$pallorin" --headless --script "$work/quit.txt" "$option" "$(printf '%b' "$value")" 2> "$work/err" > /dev/null
  if [ "$(tr -d ' -~\n' < "$work/err" | wc -c)" -ne 0 ] || [ "$(wc -l < "$work/err")" -ne 1 ]; then
    echo "FAIL raw-bytes-on-the-terminal ($option): $(od -c "$work/err" | head -3)"
    failures=$((failures + 1))
  fi
done

# A 5,000-character --script name, --set name or --set value is repeated cut at 40 characters,
# as every word a message repeats.
long=$(head -c 5000 /dev/zero | tr '\0' x)
for args in "--script $work/$long" "--set $long=1" "--set m=$long" "--set m=1$long"; do
  read -r option value <<< "$args"
  "$pallorin" --headless --script "$work/quit.txt" "$option" "$value" 2> "$work/err" > /dev/null
  if [ "$(wc -l < "$work/err")" -ne 1 ] || [ "$(wc -c < "$work/err")" -gt 200 ] ||
     ! grep -q -F "$(head -c 30 <<< "$value")" "$work/err"; then
    echo "FAIL long-word-cut ($option ${value:0:12}...): $(head -c 300 "$work/err")"
    failures=$((failures + 1))
  fi
done

# Each adapter runs a whole session: time page, phase page, values, options, help, quit.
printf 'key G\nkey P\nkey V\nclick 300 100\nclick 5 150\nkey R\nkey O\nkey Esc\nkey H\nkey x\nkey Q\n' > "$work/session.txt"
for adapter in vga ega ega64 mcga cga; do
  expect "session-$adapter" 0 out '' -- --headless --script "$work/session.txt" --adapter "$adapter"
done

if [ "$failures" -ne 0 ]; then
  echo "$failures failed"
  exit 1
fi
echo "command line: all passed"
