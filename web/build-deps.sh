#!/bin/bash
# The libraries of the web build - zlib, libpng and muParser - compiled for WebAssembly from
# Debian's own source packages, fetched with apt-get source into DIR (cmake/debian_source.sh);
# and GoogleTest for the test programs, from the sources Debian's libgtest-dev installs. Each
# library is built once; DIR/prefix/{include,lib} holds them and a stamp per library.
#   build-deps.sh DIR
set -euo pipefail

dir=$(realpath -m "$1")
here=$(cd "$(dirname "$0")" && pwd)
prefix=$dir/prefix
export NODE_PATH=/usr/share/nodejs
mkdir -p "$prefix/include" "$prefix/lib"
apt_dir=$dir/apt
src=$dir/src
who="web deps"
. "$here/../cmake/debian_source.sh"

# Compiles C or C++ files into a static library of the prefix.
archive() {
    local name=$1 compiler=$2
    shift 2
    local objects=$dir/obj/$name
    rm -rf "$objects" && mkdir -p "$objects"
    local file
    for file in "${sources[@]}"; do
        "$compiler" -O2 "$@" -c "$file" -o "$objects/$(basename "$file").o"
    done
    emar rcs "$prefix/lib/lib$name.a" "$objects"/*.o
}

# zlib's CMake wants a file that Debian's source package removed: its C files directly.
build_zlib() {
    [ -f "$prefix/.zlib" ] && return
    fetch zlib
    local z
    z=$(source_dir zlib)
    sources=()
    for f in adler32 compress crc32 deflate gzclose gzlib gzread gzwrite infback inffast inflate \
             inftrees trees uncompr zutil; do sources+=("$z/$f.c"); done
    archive z emcc -DHAVE_UNISTD_H -I"$z"
    cp "$z/zlib.h" "$z/zconf.h" "$prefix/include/"
    touch "$prefix/.zlib"
}

# libpng with its prebuilt configuration header, over the zlib above.
build_libpng() {
    [ -f "$prefix/.libpng" ] && return
    fetch libpng1.6
    local p
    p=$(source_dir libpng1.6)
    cp "$p/scripts/pnglibconf.h.prebuilt" "$p/pnglibconf.h"
    sources=()
    for f in png pngerror pngget pngmem pngpread pngread pngrio pngrtran pngrutil pngset pngtrans \
             pngwio pngwrite pngwtran pngwutil; do sources+=("$p/$f.c"); done
    archive png emcc -I"$p" -I"$prefix/include"
    cp "$p/png.h" "$p/pngconf.h" "$p/pnglibconf.h" "$prefix/include/"
    touch "$prefix/.libpng"
}

# muParser static with its C interface, without OpenMP, with exceptions as the program's
# (JavaScript-based), from a copy of the source with web/muparser-startup.patch applied. The
# stamp holds the patch's checksum: a changed patch builds the library again.
build_muparser() {
    local patch=$here/muparser-startup.patch stamp
    stamp=$(sha256sum <"$patch")
    [ "$(cat "$prefix/.muparser" 2>/dev/null)" = "$stamp" ] && return
    fetch muparser
    local m=$dir/patched/muparser
    rm -rf "$m" && mkdir -p "$dir/patched" && cp -r "$(source_dir muparser)" "$m"
    patch -s -d "$m" -p1 <"$patch"
    sources=("$m"/src/*.cpp)
    # Its C functions, which the program calls, are compiled only for its library build.
    archive muparser em++ -std=c++17 -fexceptions -DMUPARSER_STATIC -DMUPARSER_DLL -I"$m/include"
    cp "$m"/include/*.h "$prefix/include/"
    echo "$stamp" >"$prefix/.muparser"
}

# GoogleTest for the test programs, from the sources Debian's libgtest-dev installs.
build_gtest() {
    [ -f "$prefix/.gtest" ] && return
    local g=/usr/src/googletest/googletest
    [ -f "$g/src/gtest-all.cc" ] || { echo "web deps: no GoogleTest sources in $g (libgtest-dev)" >&2; exit 1; }
    sources=("$g/src/gtest-all.cc")
    archive gtest em++ -std=c++17 -fexceptions -I"$g/include" -I"$g"
    sources=("$g/src/gtest_main.cc")
    archive gtest_main em++ -std=c++17 -fexceptions -I"$g/include" -I"$g"
    cp -r "$g/include/gtest" "$prefix/include/"
    touch "$prefix/.gtest"
}

build_zlib
build_libpng
build_muparser
build_gtest
echo "web deps: zlib, libpng, muParser and GoogleTest in $prefix"
