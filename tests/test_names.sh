#!/usr/bin/env bash
# Every CTest name reads as words: under 100 characters and no parameter's bytes in it.
# Usage: bash test_names.sh <pallorin> <source-dir>   (the build tree is two folders above pallorin)
set -u
build="$(cd "$(dirname "$1")/.." && pwd)"
names="$(ctest --test-dir "$build" -N | sed -n 's/^ *Test *#[0-9]*: //p')"
if [ -z "$names" ]; then
  echo "no tests listed in $build"
  exit 1
fi
bad="$(printf '%s\n' "$names" | awk 'length($0) >= 100 || /byte object|GetParam|[<>#]/')"
if [ -n "$bad" ]; then
  echo "test names that do not read as words:"
  printf '%s\n' "$bad"
  exit 1
fi
echo "test names: all readable"
