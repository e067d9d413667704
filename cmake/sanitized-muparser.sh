#!/bin/bash
# muParser compiled from Debian's source package with the sanitizers (and for the fuzzing
# build the coverage) of the build that loads it, as the shared library the program loads at
# run time: DIR/lib/libmuparser.so.2. The sanitized builds find it before the system's
# uninstrumented one, so that a memory error inside muParser is reported too. Built once for
# each compiler and set of flags (DIR/lib/.flags). The source package is fetched into
# SOURCES (its apt/ and src/), which the web build's libraries may share.
#   sanitized-muparser.sh DIR SOURCES COMPILER FLAGS...
set -euo pipefail

dir=$(realpath -m "$1")
sources=$(realpath -m "$2")
compiler=$3
shift 3
flags=("$@")
# clang checks a float's cast to int, which muParser's constant folding can overflow: that
# one function is left out (cmake/muparser-ignorelist.txt).
if "$compiler" --version | grep -q clang; then
    flags+=("-fsanitize-ignorelist=$(cd "$(dirname "$0")" && pwd)/muparser-ignorelist.txt")
fi
library=$dir/lib/libmuparser.so.2
stamp="$compiler ${flags[*]}"
[ -f "$library" ] && [ "$(cat "$dir/lib/.flags" 2>/dev/null)" = "$stamp" ] && exit 0

apt_dir=$sources/apt
src=$sources/src
who="sanitized muParser"
. "$(cd "$(dirname "$0")" && pwd)/debian_source.sh"
fetch muparser
m=$(source_dir muparser)

# As Debian builds it (its C interface, exported), without OpenMP, which the sanitizers
# cannot see into; with the debugging information that a report's stack needs.
objects=$dir/obj
rm -rf "$objects" "$dir/lib" && mkdir -p "$objects" "$dir/lib"
compiling=()
for file in "$m"/src/*.cpp; do
    "$compiler" -std=c++17 -O1 -g -fPIC "${flags[@]}" -DMUPARSER_DLL -DMUPARSERLIB_EXPORTS \
        -I"$m/include" -c "$file" -o "$objects/$(basename "$file" .cpp).o" &
    compiling+=($!)
done
for pid in "${compiling[@]}"; do wait "$pid"; done
"$compiler" -shared "${flags[@]}" -Wl,-soname,libmuparser.so.2 -o "$library" "$objects"/*.o
echo "$stamp" >"$dir/lib/.flags"
echo "sanitized muParser: $library"
