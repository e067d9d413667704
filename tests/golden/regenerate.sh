#!/usr/bin/env bash
# Writes the expected files of every golden session anew from a built program. Run it only
# when a change of the pictures, traces or csv files is meant, and look at what changed
# (git diff --stat tests/golden) before committing.
# Usage: bash tests/golden/regenerate.sh [pallorin]   (default: build/debug/shell/pallorin)
set -eu
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/session.bash"
pallorin="${1:-$here/../../build/debug/shell/pallorin}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

rm -rf "$here/expected"
mkdir -p "$here/expected"
for script in "$here"/*.script; do
  name="$(basename "$script" .script)"
  play_session "$pallorin" "$script" "$work/$name"
  mv "$work/$name" "$here/expected/$name"
  echo "$name: status $(cat "$here/expected/$name/status.txt"), $(ls "$here/expected/$name" | wc -l) files"
done
