# common.sh - helpers sourced by the benchmark scripts (not a benchmark itself).

# The program of a build directory, as an absolute path; stops the script when it is missing.
pallorin_of() {
    local exe="$1/shell/pallorin"
    [ -x "$exe" ] || { echo "no program at $exe: build first (make bench)" >&2; exit 1; }
    realpath "$exe"
}

# A private folder for a benchmark's files on the disk, where a user's script writes its
# pictures: in the build directory, or in BENCH_DISK_FOLDER when that is set. A folder in
# memory (tmpfs, ramfs) is refused, as its figures would leave out what the disk costs.
disk_folder() {
    local parent=${BENCH_DISK_FOLDER:-$1} folder kind
    folder=$(mktemp -d "$(realpath "$parent")/bench-files.XXXXXX")
    kind=$(stat -f -c %T "$folder")
    case "$kind" in
        tmpfs | ramfs)
            rm -rf "$folder"
            echo "$parent is in memory ($kind): set BENCH_DISK_FOLDER to a folder on the disk" >&2
            exit 1
            ;;
    esac
    echo "$folder"
}

# A private folder in memory (/dev/shm), for the extra rows that leave the disk out; empty
# where the system has none.
memory_folder() {
    if [ -d /dev/shm ] && [ -w /dev/shm ]; then mktemp -d /dev/shm/pallorin-bench.XXXXXX; fi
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

# The runs bench/pairs.py makes of each command: its rounds and its three warm-up runs.
pairs_runs() { echo $(($1 + 3)); }

# One event script a run, for the "{n}" of bench/pairs.py: numbered_scripts FOLDER NAME RUNS
# NEW TEXT writes FOLDER/NAME-0.txt ... holding TEXT with every "{n}" in it replaced by the
# run's number when NEW is "new" (each run writes new files), else by "same" (each run
# replaces the files of the run before).
numbered_scripts() {
    local folder=$1 name=$2 runs=$3 new=$4 text=$5 n tag
    for ((n = 0; n < runs; n++)); do
        tag=same
        [ "$new" = new ] && tag=$n
        printf '%s' "${text//\{n\}/$tag}" >"$folder/$name-$n.txt"
    done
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
