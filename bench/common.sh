# common.sh - helpers sourced by the benchmark scripts (not a benchmark itself).

# The program of a build directory, as an absolute path; stops the script when it is missing.
pallorin_of() {
    local exe="$1/shell/pallorin"
    [ -x "$exe" ] || { echo "no program at $exe: build first (make bench)" >&2; exit 1; }
    realpath "$exe"
}

# A private folder for a benchmark's files, in memory (/dev/shm) where the system has one:
# the figures are the programs' work, not the latency of a disk that other processes share
# (on this machine's disk one flush to it takes 0.3-2 ms, more than a page). Elsewhere the
# system's temporary folder.
bench_folder() {
    if [ -d /dev/shm ] && [ -w /dev/shm ]; then mktemp -d /dev/shm/pallorin-bench.XXXXXX; else mktemp -d; fi
}

# Records one figure for bench/check.py: record ID VALUE UNIT. Appends to the file named by
# BENCH_RESULTS (run.sh sets it), and prints it too, so a script run alone still shows it.
record() {
    printf '%s\t%s\t%s\n' "$1" "$2" "$3"
    [ -z "${BENCH_RESULTS:-}" ] || printf '%s\t%s\t%s\n' "$1" "$2" "$3" >>"$BENCH_RESULTS"
}

# Field NAME of line LINE (1-based) of a bench/pairs.py report: pairs_field REPORT LINE NAME.
pairs_field() {
    awk -v line="$2" -v name="$3" 'NR == line { for (i = 1; i < NF; i++) if ($i == name) print $(i + 1) }' "$1"
}

# Starts Xvfb with a screen of the given size and exports its DISPLAY; sets xvfb to its pid
# (the caller kills it). Xvfb writes its display number to fd 3 once it accepts clients.
# -noreset: by default Xvfb resets (and compiles its keymap again) whenever its last client
# leaves, which a desktop's X server never does; the next program's start would wait for it.
start_xvfb() {
    Xvfb -displayfd 3 -noreset -screen 0 "$1" -nolisten tcp 3>"$work/display" 2>/dev/null &
    xvfb=$!
    for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.05; done
    [ -s "$work/display" ] || { echo "Xvfb did not start" >&2; exit 1; }
    export DISPLAY=":$(cat "$work/display")"
}
