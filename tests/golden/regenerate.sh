#!/usr/bin/env bash
# Writes the expected files of golden sessions anew from a built program: the sessions named,
# or every one when none is named. Run it only when a change of the pictures, traces or csv
# files is meant, and look at what changed (git diff --stat tests/golden) before committing.
# Usage: bash tests/golden/regenerate.sh [--program PALLORIN] [SESSION ...]
#   (program default: build/debug/shell/pallorin; a session is a .script's name, no ending)
set -eu
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/session.bash"
pallorin="$here/../../build/debug/shell/pallorin"
if [ "${1:-}" = "--program" ]; then
  pallorin="$2"
  shift 2
fi
names=("$@")
all=$((${#names[@]} == 0))
if [ "$all" = 1 ]; then
  for script in "$here"/*.script; do names+=("$(basename "$script" .script)"); done
fi
for name in "${names[@]}"; do
  if [ ! -f "$here/$name.script" ]; then
    echo "regenerate.sh: no session '$name' (tests/golden/$name.script)" >&2
    exit 2
  fi
done
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# Every session is played first, so that a failure changes no expected file.
for name in "${names[@]}"; do
  play_session "$pallorin" "$here/$name.script" "$work/$name"
done
# All of them: the expected files of a session no longer there go too.
if [ "$all" = 1 ]; then rm -rf "$here/expected"; fi
mkdir -p "$here/expected"
for name in "${names[@]}"; do
  rm -rf "$here/expected/$name"
  mv "$work/$name" "$here/expected/$name"
  echo "$name: status $(cat "$here/expected/$name/status.txt"), $(ls "$here/expected/$name" | wc -l) files"
done
