#!/usr/bin/env bash
# Plays one golden session and compares every file it gives (shots, csv, trace, error stream,
# exit status) byte for byte with tests/golden/expected/<name>/.
# Usage: bash compare.sh <pallorin> <name>
set -u
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/session.bash"
pallorin="$1" name="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

play_session "$pallorin" "$here/$name.script" "$work/out" || exit 1
if ! diff -r "$here/expected/$name" "$work/out" > "$work/diff"; then
  cat "$work/diff"
  echo "golden session $name differs; if the change is meant, run: bash tests/golden/regenerate.sh $name"
  exit 1
fi
echo "golden session $name: identical"
