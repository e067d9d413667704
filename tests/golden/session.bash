# session.bash - sourced by compare.sh and regenerate.sh: plays one golden session.
# A golden session is tests/golden/<name>.script; its first line "# options: ..." holds the
# command-line options (split at blanks, no quoting), which must fix the date so that the
# shots do not change from day to day.

# The options of a script, or a message and status 2 when it names no date.
session_options() {
  local options
  options="$(sed -n '1s/^# options: *//p' "$1")"
  if ! [[ " $options " =~ " --date" ]]; then
    echo "$1: the first line must be '# options: ...' with a --date" >&2
    return 2
  fi
  echo "$options"
}

# play_session PALLORIN SCRIPT OUTDIR: runs the program headless on the script inside OUTDIR,
# so its shot and csv files land there, and adds the trace (stdout.txt), the error stream
# (stderr.txt) and the exit status (status.txt). The script is read from a copy one level up,
# so that its name in any message is the same on every machine.
play_session() {
  local pallorin script="$2" out="$3" options
  pallorin="$(realpath "$1")"
  options="$(session_options "$script")" || return 2
  mkdir -p "$out"
  cp "$script" "$out/../session.script"
  # shellcheck disable=SC2086  # the options are split at blanks on purpose
  (cd "$out" && set +e && "$pallorin" --headless --script ../session.script $options \
      > stdout.txt 2> stderr.txt < /dev/null; echo "$?" > status.txt)
  rm -f "$out/../session.script"
}
