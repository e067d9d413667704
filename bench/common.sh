# common.sh - helpers sourced by the benchmark scripts (not a benchmark itself).

# The program of a build directory, as an absolute path; stops the script when it is missing.
pallorin_of() {
    local exe="$1/shell/pallorin"
    [ -x "$exe" ] || { echo "no program at $exe: build first (make bench)" >&2; exit 1; }
    realpath "$exe"
}

# The median of each command of a hyperfine JSON export, in ms, one per line.
hyperfine_medians_ms() {
    python3 -c 'import json, sys
for r in json.load(open(sys.argv[1]))["results"]: print("%.2f" % (r["median"] * 1000))' "$1"
}

# "met" or "MISSED" for a value against an upper bound.
verdict() {
    python3 -c 'import sys; print("met" if float(sys.argv[1]) < float(sys.argv[2]) else "MISSED")' "$1" "$2"
}
