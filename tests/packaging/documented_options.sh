#!/usr/bin/env bash
# The man page, --help and the README name the same options, and the man page and the README
# the same event-script commands.
# Usage: bash documented_options.sh <pallorin> <source-dir>
set -u
pallorin="$1"
source="$2"
man="$source/packaging/pallorin.1.in"
readme="$source/README.md"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failures=0

# The first word after each .TP of a man page section, dashes unescaped.
man_terms() {
  awk -v section="$1" '
    /^\.SH / { inside = ($0 == ".SH " section); next }
    inside && after_tp { word = $2; gsub(/"/, "", word); gsub(/\\-/, "-", word); print word }
    { after_tp = ($0 == ".TP") }' "$man" | LC_ALL=C sort
}

# The backticked words of the first column of a README table under a heading.
readme_terms() {
  awk -v heading="$1" '
    /^#/ { inside = ($0 == heading); next }
    inside && /^\| `/ { split($0, cells, "|"); print cells[2] }' "$readme" |
    grep -oE '`[^`]+`' | sed 's/`//g; s/ .*//' | LC_ALL=C sort
}

# same NAME A B: the two sorted lists are equal and not empty.
same() {
  if [ ! -s "$2" ] || ! diff "$2" "$3" > "$work/diff"; then
    echo "FAIL $1:"
    cat "$work/diff"
    failures=$((failures + 1))
  fi
}

"$pallorin" --help | grep -oE '^  --[a-z-]+' | tr -d ' ' | LC_ALL=C sort > "$work/help"
man_terms OPTIONS > "$work/man-options"
readme_terms "### Command line" > "$work/readme-options"
man_terms 'EVENT SCRIPTS' > "$work/man-commands"
readme_terms "### Event scripts" > "$work/readme-commands"

same "man page options against --help" "$work/help" "$work/man-options"
same "README options against --help" "$work/help" "$work/readme-options"
same "man page script commands against the README" "$work/readme-commands" "$work/man-commands"

if [ "$failures" -ne 0 ]; then
  echo "$failures failed"
  exit 1
fi
