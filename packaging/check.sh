#!/usr/bin/env bash
# The Debian package's checks: lintian and desktop-file-validate find nothing to say, the
# control fields are the ones the program needs, the package holds exactly the files it
# should, its program is stripped and hardened and draws what the build's program draws,
# and `make install` installs the same files.
# Usage: bash packaging/check.sh <package.deb> <pallorin of a build>
set -u
deb="$(realpath "$1")"
built="$(realpath "$2")"
root="$(cd "$(dirname "$0")/.." && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
passed=0
failed=0

# check NAME COMMAND...: runs the command, counts it, and shows its output when it fails.
check() {
  local name="$1"
  shift
  if "$@" > "$work/out" 2>&1; then
    passed=$((passed + 1))
    echo "ok   $name"
  else
    failed=$((failed + 1))
    echo "FAIL $name"
    sed 's/^/     /' "$work/out"
  fi
}

# silent COMMAND...: true when the command succeeds and prints nothing at all.
silent() {
  local said
  said="$("$@" 2>&1)" || { echo "$said"; return 1; }
  [ -z "$said" ] || { echo "$said"; return 1; }
}

# lintian warns on stderr whenever it runs as root, as CI does; any other line is a finding.
# Its cache files go to the check's own folder, not the system's temporary one.
lintian_quiet() {
  local said
  mkdir -p "$work/lintian-tmp"
  said="$(TMPDIR="$work/lintian-tmp" lintian --pedantic "$deb" 2>&1 |
    grep -vx 'running with root privileges is not recommended!')"
  [ -z "$said" ] || { echo "$said"; return 1; }
}

dpkg-deb -x "$deb" "$work/package"
program="$work/package/usr/bin/pallorin"
field() { dpkg-deb -f "$deb" "$1"; }

expected_files() {
  cat <<'FILES'
usr/bin/pallorin
usr/share/applications/pallorin.desktop
usr/share/doc/pallorin/changelog.gz
usr/share/doc/pallorin/copyright
usr/share/icons/hicolor/128x128/apps/pallorin.png
usr/share/icons/hicolor/256x256/apps/pallorin.png
usr/share/icons/hicolor/48x48/apps/pallorin.png
usr/share/icons/hicolor/64x64/apps/pallorin.png
usr/share/man/man1/pallorin.1.gz
FILES
}

# The files (not folders) below a root, as relative paths in sorted order.
files_below() { (cd "$1" && find . ! -type d | sed 's|^\./||' | LC_ALL=C sort); }

package_lists_exactly_its_files() {
  dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { sub(/^\.\//, "", $6); print $6 }' | LC_ALL=C sort > "$work/listed"
  diff <(expected_files) "$work/listed"
}

# --version, the control file and the changelog's latest entry name one version.
versions_agree() {
  local version changelog
  version="$(field Version)"
  changelog="$(zcat "$work/package/usr/share/doc/pallorin/changelog.gz" | sed -n '1s/^pallorin (\([^)]*\)).*/\1/p')"
  [ "$("$program" --version)" = "pallorin $version" ] && [ "$changelog" = "$version" ] ||
    { echo "package $version, program '$("$program" --version)', changelog '$changelog'"; return 1; }
}

fields_are_set() {
  [ "$(field Package)" = pallorin ] && [ "$(field Section)" = science ] &&
    [ "$(field Architecture)" = "$(dpkg --print-architecture)" ] && [ "$(field Priority)" = optional ] ||
    { field Package Section Architecture Priority; return 1; }
  ! dpkg-deb -f "$deb" Description | awk 'length > 80 { print "too long: " $0; bad = 1 } END { exit !bad }'
}

# The libraries loaded with dlopen: Depends names each package, the program names the file
# it loads, and the package ships a file of that name.
depends_on_the_loaded_libraries() {
  local package soname ok=0
  while read -r package soname; do
    field Depends | tr ',' '\n' | sed 's/^ *//; s/ .*//' | grep -qx "$package" ||
      { echo "Depends lacks $package: $(field Depends)"; ok=1; }
    grep -qaF "$soname" "$program" || { echo "the program does not load $soname"; ok=1; }
    dpkg -L "$package" 2>/dev/null | grep -q "/$soname\$" || { echo "$package ships no $soname"; ok=1; }
  done <<'LIBRARIES'
libsdl2-2.0-0 libSDL2-2.0.so.0
libmuparser2v5 libmuparser.so.2
LIBRARIES
  return $ok
}

# Stripped, position independent, read-only relocations bound at start, stack protector and
# fortified libc calls.
program_is_stripped_and_hardened() {
  local ok=0
  readelf -S "$program" | grep -q '\.symtab' && { echo "not stripped"; ok=1; }
  readelf -h "$program" | grep -q 'Type: *DYN' || { echo "not position independent"; ok=1; }
  readelf -lW "$program" | grep -q GNU_RELRO || { echo "no RELRO"; ok=1; }
  readelf -dW "$program" | grep -q 'BIND_NOW' || { echo "not bound at start"; ok=1; }
  readelf --dyn-syms -W "$program" | grep -q '__stack_chk_fail' || { echo "no stack protector"; ok=1; }
  readelf --dyn-syms -W "$program" | grep -q '__[a-z]*_chk@' || { echo "no fortified calls"; ok=1; }
  return $ok
}

# Each icon is a PNG of its folder's size with a transparent colour.
icons_have_their_sizes() {
  local size png ok=0
  for size in 48 64 128 256; do
    png="$work/package/usr/share/icons/hicolor/${size}x${size}/apps/pallorin.png"
    read -r w1 w2 w3 w4 h1 h2 h3 h4 < <(od -An -tu1 -j16 -N8 "$png")
    [ $(((w1 << 24) | (w2 << 16) | (w3 << 8) | w4)) -eq "$size" ] &&
      [ $(((h1 << 24) | (h2 << 16) | (h3 << 8) | h4)) -eq "$size" ] || { echo "$png is not ${size}x$size"; ok=1; }
    grep -qa tRNS "$png" || { echo "$png has no transparency"; ok=1; }
  done
  return $ok
}

# The same screenshots and CSV from the packaged program as from the build's, with muParser
# loaded for a formula.
draws_what_the_build_draws() {
  local who ok=0
  for who in packaged built; do
    mkdir -p "$work/$who"
    printf 'shot %s\nkey g\nshot %s\nkey p\nshot %s\ncsv %s\nkey r\nkey q\n' "$work/$who/title.png" \
      "$work/$who/time.png" "$work/$who/phase.png" "$work/$who/run.csv" > "$work/$who/script.txt"
  done
  "$program" --headless --script "$work/packaged/script.txt" --date 2026-12-22 --user-damping='-b*omega^3' \
    > "$work/packaged/trace" || { echo "packaged program failed"; return 1; }
  "$built" --headless --script "$work/built/script.txt" --date 2026-12-22 --user-damping='-b*omega^3' \
    > "$work/built/trace" || { echo "built program failed"; return 1; }
  for file in title.png time.png phase.png run.csv trace; do
    cmp "$work/packaged/$file" "$work/built/$file" || ok=1
  done
  return $ok
}

# `make install` into a staging folder installs the same files, with the same contents
# except for the program, which the package strips.
make_install_installs_the_same_files() {
  make --no-print-directory -C "$root" install BUILD="$(dirname "$deb")" DESTDIR="$work/staged" PREFIX=/usr/local > "$work/install.log" 2>&1 ||
    { cat "$work/install.log"; return 1; }
  diff <(expected_files | sed 's|^usr/|usr/local/|') <(files_below "$work/staged") || return 1
  local file ok=0
  while read -r file; do
    [ "$file" = usr/bin/pallorin ] && continue
    cmp "$work/package/$file" "$work/staged/usr/local/${file#usr/}" || ok=1
  done < <(expected_files)
  return $ok
}

check "lintian --pedantic finds nothing" lintian_quiet
check "desktop-file-validate finds nothing" silent desktop-file-validate "$work/package/usr/share/applications/pallorin.desktop"
check "the package lists exactly its files" package_lists_exactly_its_files
check "the control fields are set" fields_are_set
check "--version, the control file and the changelog agree" versions_agree
check "Depends names the libraries loaded at run time" depends_on_the_loaded_libraries
check "the program is stripped and hardened" program_is_stripped_and_hardened
check "the icons have their sizes" icons_have_their_sizes
check "the packaged program draws what the build draws" draws_what_the_build_draws
check "make install installs the same files" make_install_installs_the_same_files
echo "package: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
