#!/usr/bin/env bash
# Makes the README's pictures: the title page, the finished time graphs and the finished
# phase page, and one finished page for each set-up of "Set-ups for a lesson", from
# headless runs of the program.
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

# set_up PICTURE PAGE OPTIONS...: the finished time page (PAGE 0) or phase page (PAGE P) of
# a run started with the README's --set options, as docs/PICTURE.png.
set_up() {
  local picture="$1" page="$2"
  shift 2
  local keys="key G"
  [ "$page" = P ] && keys="$keys
key P"
  printf '%s\nshot %s\nkey R\nkey Q\n' "$keys" "$work/$picture.png" > "$work/set_up.txt"
  "$pallorin" --headless --script "$work/set_up.txt" --date 1992-01-21 "$@" > /dev/null
  mv "$work/$picture.png" "$root/docs/$picture.png"
  echo "docs/$picture.png"
}

set_up set-up-small-swing 0 --set R=2.45 --set theta0=0.1
set_up set-up-large-swing 0 --set R=2.45 --set theta0=2.5
set_up set-up-viscous 0 --set theta0=1 --set b=0.2 --set damping=1
set_up set-up-drag 0 --set theta0=1 --set b=0.2 --set damping=3
set_up set-up-friction 0 --set theta0=1 --set b=0.2 --set damping=2
set_up set-up-resonance P --set R=2.45 --set theta0=0 --set driving=2 --set T0=3.14 --set F0=0.5
set_up set-up-kick 0 --set F0=20 --set b=0.3

# Set-up 3 on one page: the viscous run kept (K), the drag run kept, and the friction run
# drawn over both, the damping code changed on the options screen between them.
cat > "$work/compare.txt" <<SCRIPT
key G
key K
key R
key O
type 3
key Enter
key G
key K
key R
key O
type 2
key Enter
key G
shot $work/set-up-compare.png
key R
key Q
SCRIPT
"$pallorin" --headless --script "$work/compare.txt" --date 1992-01-21 \
  --set theta0=1 --set b=0.2 --set damping=1 > /dev/null
mv "$work/set-up-compare.png" "$root/docs/set-up-compare.png"
echo "docs/set-up-compare.png"

# long_run PICTURE KEYS OPTIONS...: the finished page of S or of B (KEYS: the script's lines
# after the graphs) with the route to chaos's set-up, as docs/PICTURE.png.
chaos=(--set m=1 --set R=9.8 --set b=48.02 --set T0=9.425 --set dt=0.047 --set driving=2)
long_run() {
  local picture="$1" keys="$2"
  shift 2
  printf 'key G\n%sshot %s\nkey R\nkey Q\n' "$keys" "$work/$picture.png" > "$work/long_run.txt"
  "$pallorin" --headless --script "$work/long_run.txt" --date 1992-01-21 "${chaos[@]}" "$@" > /dev/null
  mv "$work/$picture.png" "$root/docs/$picture.png"
  echo "docs/$picture.png"
}

long_run chaos-period-1 $'key S\n' --set F0=8.82
long_run chaos-period-2 $'key S\n' --set F0=10.5
long_run chaos-strange-attractor $'key S\n' --set F0=14.7
long_run chaos-diagram $'key B\ntype 1\ntype 8.8         \ntype 14.7        \nkey Enter\n' --set F0=1
