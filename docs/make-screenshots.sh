#!/usr/bin/env bash
# Makes the README's pictures: the title page, the finished time graphs and the finished
# phase page, from a headless run of the program.
# Usage: bash docs/make-screenshots.sh [path-of-pallorin]   (default: the release build)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
pallorin="${1:-$root/build/release/shell/pallorin}"
if [ ! -x "$pallorin" ]; then
  make -C "$root" release
fi

# Shot paths are single words, so the pictures are made in a temporary folder first.
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cat > "$work/script.txt" <<SCRIPT
shot $work/title.png
key G
shot $work/time-graphs.png
key P
shot $work/phase-page.png
key R
key Q
SCRIPT

"$pallorin" --headless --script "$work/script.txt" --date 1992-01-21 > /dev/null
for picture in title time-graphs phase-page; do
  mv "$work/$picture.png" "$root/docs/$picture.png"
  echo "docs/$picture.png"
done
