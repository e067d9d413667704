#!/usr/bin/env bash
# The node build of the program against the native one, replaying the same event scripts:
# identical exit statuses, traces and screenshots, and the same CSV within 1e-14 relative
# (the maths libraries may differ in the last digit).
# Usage: bash replay.sh <native pallorin> <pallorin-node.js> [script folder]
set -u
native=$(realpath "$1")
node_program=$(realpath "$2")
scripts=${3:-$(cd "$(dirname "$0")" && pwd)/scripts}
compare_csv=$(cd "$(dirname "$0")" && pwd)/compare_csv.py
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
passed=0
failed=0

# Runs one build in its own folder: the files it writes, its trace and its status.
run() {
    local folder=$1 script=$2
    shift 2
    mkdir -p "$folder"
    (cd "$folder" && "$@" --headless --script "$script" $(sed -n 's/^# args: //p' "$script") \
        >trace.out 2>trace.err </dev/null; echo $? >status)
}

# Every file of the native run has its twin in the node run: the same bytes, or for CSV the
# same numbers.
same_files() {
    local a=$1 b=$2 name file problems=""
    for file in "$a"/*; do
        name=$(basename "$file")
        if [ ! -f "$b/$name" ]; then problems+=" $name missing"; continue; fi
        case "$name" in
        *.csv) python3 "$compare_csv" "$file" "$b/$name" || problems+=" $name differs" ;;
        *) cmp -s "$file" "$b/$name" || problems+=" $name differs" ;;
        esac
    done
    [ "$(ls "$a" | wc -l)" = "$(ls "$b" | wc -l)" ] || problems+=" other files"
    echo "$problems"
}

for script in "$scripts"/*.txt; do
    name=$(basename "$script" .txt)
    run "$work/$name/native" "$script" "$native"
    run "$work/$name/node" "$script" node --no-experimental-fetch "$node_program"
    problems=$(same_files "$work/$name/native" "$work/$name/node")
    if [ -z "$problems" ]; then
        passed=$((passed + 1))
        echo "ok   $name (status $(cat "$work/$name/native/status"))"
    else
        failed=$((failed + 1))
        echo "FAIL $name:$problems"
    fi
done
echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ] && [ "$passed" -ge 10 ]
