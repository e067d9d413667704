#!/usr/bin/env bash
# The man page and the README say what the program does: the bit depth of a shot as the
# program writes it, Quit at once, what Esc keeps, every file the program writes, the keys
# beyond the menus, and a section of the deliberate changes.
# Usage: bash documented_behaviour.sh <pallorin> <source-dir>
set -u
pallorin="$(realpath "$1")"
source="$2"
man="$source/packaging/pallorin.1.in"
readme="$source/README.md"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failures=0

fail() {
  echo "FAIL $1"
  failures=$((failures + 1))
}

# The bit depth of a shot: byte 25 of the PNG, in its header chunk.
printf 'shot title.png\nkey Q\n' > "$work/script.txt"
(cd "$work" && "$pallorin" --headless --script script.txt > /dev/null)
depth="$(od -An -tu1 -j24 -N1 "$work/title.png" | tr -d ' ')"
grep -q "^The screen as an\? $depth\\\\-bit indexed PNG" "$man" ||
  fail "the man page names the shot's bit depth, $depth"
grep -q "shot FILE\` | the screen as a $depth-bit indexed PNG" "$readme" ||
  fail "the README names the shot's bit depth, $depth"

# Texts that said otherwise than the program does.
for wrong in 'twice on the title page' 'changes nothing' 'without a change'; do
  grep -qi "$wrong" "$readme" "$man" && fail "README and man page no longer say '$wrong'"
done
for file in "$readme" "$man"; do
  grep -qi 'keep the texts typed' "$file" || fail "$(basename "$file") says what Esc keeps"
  grep -q 'Quit.* ends the program at once\|^ends the program at once' "$file" ||
    fail "$(basename "$file") says that Quit ends the program at once"
done

# The man page's FILES section names the saves of Ctrl+S and Ctrl+E, and its description
# the keys beyond the menus.
files="$(sed -n '/^\.SH FILES/,/^\.SH /p' "$man")"
for key in Ctrl+S Ctrl+E; do
  grep -q "$key" <<< "$files" || fail "the man page's FILES section names $key"
done
description="$(sed -n '/^\.SH DESCRIPTION/,/^\.SH /p' "$man")"
for word in Space Values; do
  grep -q "$word" <<< "$description" || fail "the man page's description names $word"
done

# The README's section of deliberate changes, with each change of the design.
changes="$(sed -n '/^## Deliberate changes/,/^## /p' "$readme")"
for change in 'moment of inertia' "read-out's units" 'E, PE and KE together' \
  'Quit ends the program at once' 'zero mass' 'Whole tic numbers' 'AutoScale without a clamp' \
  'Exit statuses 1 to 3' 'Two-colour adapters' "EGA's text lines"; do
  grep -q "$change" <<< "$changes" || fail "the README's deliberate changes name '$change'"
done

if [ "$failures" -ne 0 ]; then
  echo "$failures failed"
  exit 1
fi
