#!/usr/bin/env bash
# The long soak of `make fuzz`: the soak test of tests/reliability at full size, split over
# parallel processes of the sanitizer build.
#   bash fuzz/soak.sh TESTS_BINARY SESSIONS [PROCESSES]
set -u
binary=$1
sessions=$2
processes=${3:-4}
logs=$(mktemp -d)
trap 'rm -rf "$logs"' EXIT
pids=()
for i in $(seq 0 $((processes - 1))); do
  PALLORIN_SOAK_SESSIONS=$sessions PALLORIN_SOAK_SHARD=$i/$processes \
    "$binary" --gtest_filter='Soak*' >"$logs/$i.log" 2>&1 &
  pids+=($!)
done
status=0
for i in "${!pids[@]}"; do
  wait "${pids[$i]}" || { status=1; cat "$logs/$i.log"; }
done
sed -n 's/^soak: //p' "$logs"/*.log | awk -F'[ ,]+' \
  '{ s += $1; e += $3; w += $5; q += $8 } END { printf "soak: %d sessions, %d events, %d waits checked, %d ended by Quit\n", s, e, w, q }'
[ "$status" = 0 ] && echo "soak: all sessions ended by themselves with their invariants holding"
exit $status
