#!/usr/bin/env bash
# The package's round trip on this machine: apt-get installs it, the installed program
# answers --version and runs a headless script, dpkg removes and purges it, and every path
# it installed is gone (folders other packages share stay).
# Usage: bash packaging/deb_check.sh <package.deb>
set -euo pipefail
deb="$(realpath "$1")"
sudo=""
[ "$(id -u)" = 0 ] || sudo=sudo
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

if dpkg -s pallorin > /dev/null 2>&1; then
  echo "pallorin is installed already: remove it first, so that the check starts clean"
  exit 1
fi

DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "$deb" < /dev/null
dpkg -L pallorin | grep -v '^/\.$' > "$work/paths"

version="$(dpkg-deb -f "$deb" Version)"
[ "$(command -v pallorin)" = /usr/bin/pallorin ]
[ "$(pallorin --version)" = "pallorin $version" ]
echo "installed: $(pallorin --version)"
printf 'key g\nshot %s\ncsv %s\nkey r\nkey q\n' "$work/time.png" "$work/run.csv" > "$work/script.txt"
pallorin --headless --script "$work/script.txt" > /dev/null
[ "$(head -c 4 "$work/time.png" | od -An -c | tr -d ' ')" = '211PNG' ]
[ "$(wc -l < "$work/run.csv")" -eq 401 ]
echo "installed program ran a headless script"

$sudo dpkg -r pallorin
$sudo dpkg -P pallorin
left=0
while read -r path; do
  [ -e "$path" ] || continue
  if [ -d "$path" ] && dpkg -S "$path" > /dev/null 2>&1; then continue; fi
  echo "left behind: $path"
  left=1
done < "$work/paths"
[ "$left" -eq 0 ]
echo "removed and purged: all $(wc -l < "$work/paths") installed paths are gone or shared"
