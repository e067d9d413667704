#!/usr/bin/env bash
# `shot` and `csv` follow a link to the file it names and keep the link; they refuse what is
# not a regular file (also /dev/stdout and /dev/stderr, whatever the streams are) and a file
# the user may not write, as `echo >` would, leaving it as it was. Run as a normal user
# (nobody, when the test runs as root), and as root in a private mount namespace with a /dev
# of its own, where replacing /dev/stdout would do harm.
#   bash links_and_permissions.sh PALLORIN SOURCE_DIR
set -u
pallorin=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $1"; failures=$((failures + 1)); }

# The user the first part runs as: the test's own, or nobody instead of root.
as_user=()
if [ "$(id -u)" = 0 ]; then
  if ! command -v setpriv >/dev/null || ! setpriv --reuid=65534 --regid=65534 --clear-groups true 2>/dev/null; then
    echo "skipped: no way to run as a normal user"
    exit 0
  fi
  as_user=(setpriv --reuid=65534 --regid=65534 --clear-groups)
  chown 65534:65534 "$work"
fi

# case name, destination, expected status, expected line on standard error (or ""); the
# destination gets a run's CSV after the run page was shown.
write_csv() {
  local what=$1 destination=$2 status=$3 line=$4 before=$failures
  printf 'key G\nwait 3000\ncsv %s\nkey R\nkey Q\n' "$destination" >"$work/csv.script"
  (cd "$work" && timeout 20 "${as_user[@]}" "$pallorin" --headless --script csv.script \
    >"$work/out.txt" 2>"$work/err.txt")
  local got=$?
  [ "$got" = "$status" ] || fail "$what: exit status $got, wanted $status"
  if [ -n "$line" ]; then
    grep -q -F -x -- "$line" "$work/err.txt" || fail "$what: standard error: $(head -c 200 "$work/err.txt")"
  elif [ -s "$work/err.txt" ]; then
    fail "$what: $(head -c 200 "$work/err.txt")"
  fi
  [ "$failures" = "$before" ] && echo "ok: $what"
}

"${as_user[@]}" sh -c 'cd "$1" && echo old >notes.csv && ln -s notes.csv run.csv &&
  echo kept >ro.csv && chmod 0444 ro.csv' - "$work"
write_csv "a link" run.csv 0 ""
[ -L "$work/run.csv" ] || fail "a link: run.csv is no longer a link"
head -n 1 "$work/notes.csv" | grep -q '^i,' || fail "a link: notes.csv did not get the run"
write_csv "a write-protected file" ro.csv 2 "script line 3: cannot write ro.csv: Permission denied"
[ "$(cat "$work/ro.csv")" = kept ] || fail "a write-protected file: it was changed"
write_csv "/dev/stdout a file" /dev/stdout 2 "script line 3: cannot write /dev/stdout: not a regular file"
write_csv "/dev/stderr a file" /dev/stderr 2 "script line 3: cannot write /dev/stderr: not a regular file"
leftover=$(ls -A "$work" | grep -F .pallorin-)
[ -z "$leftover" ] || fail "temporary files left: $leftover"

# As root, /dev/stdout and /dev/stderr of a /dev of a private mount namespace, the streams
# a pipe and a file; the links must stay links.
if [ "$(id -u)" != 0 ]; then
  echo "skipped: /dev/stdout as root (the test does not run as root)"
elif ! unshare -m --propagation private sh -c 'mount -t tmpfs tmpfs /dev' 2>/dev/null; then
  echo "skipped: /dev/stdout as root (no private mount namespace)"
else
  before=$failures
  printf 'key G\nwait 3000\ncsv /dev/stdout\nkey Q\n' >"$work/stdout.script"
  printf 'key G\nwait 3000\ncsv /dev/stderr\nkey Q\n' >"$work/stderr.script"
  unshare -m --propagation private bash -c '
    mount -t tmpfs tmpfs /dev || exit 9
    ln -s /proc/self/fd/1 /dev/stdout && ln -s /proc/self/fd/2 /dev/stderr || exit 9
    "$1" --headless --script "$2/stdout.script" 2>"$2/err1.txt" | cat >/dev/stdout.got
    echo "${PIPESTATUS[0]}" >"$2/status1"
    "$1" --headless --script "$2/stderr.script" 2>"$2/err2.txt" >"$2/out2.txt"
    echo $? >"$2/status2"
    [ -L /dev/stdout ] && [ -L /dev/stderr ] && [ "$(ls -A /dev)" = "stderr
stdout
stdout.got" ]' - "$pallorin" "$work" || fail "as root: /dev/stdout or /dev/stderr is no longer a link"
  [ "$(cat "$work/status1")" = 2 ] && grep -q -F "cannot write /dev/stdout: not a regular file" "$work/err1.txt" ||
    fail "as root, standard output a pipe: status $(cat "$work/status1"), $(head -c 200 "$work/err1.txt")"
  [ "$(cat "$work/status2")" = 2 ] && grep -q -F "cannot write /dev/stderr: not a regular file" "$work/err2.txt" ||
    fail "as root, standard error a file: status $(cat "$work/status2"), $(head -c 200 "$work/err2.txt")"
  [ "$failures" = "$before" ] && echo "ok: /dev/stdout and /dev/stderr as root"
fi

[ "$failures" = 0 ] || exit 1
