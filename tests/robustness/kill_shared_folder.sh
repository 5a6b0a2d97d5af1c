#!/usr/bin/env bash
# Two runs of the kill test on one work folder at once, as two runs of the suite over the same
# build start it: both must pass (the second waits for the first), where sharing the folder
# made each play on the other's save and journal.
#   bash kill_shared_folder.sh KILL_TEST TINYTILL DATA_DIR WORK
set -uo pipefail
kill_test="$1" game="$2" data="$3" work="$4"
rm -rf "$work" && mkdir -p "$work" || exit 1
for run in 1 2; do
  "$kill_test" --game "$game" --data "$data" --work "$work/kill" --kills 12 --seed "$run" \
    >"$work/run-$run.log" 2>&1 &
  pids[$run]=$!
done
failed=0
for run in 1 2; do
  if ! wait "${pids[$run]}"; then
    echo "FAIL: run $run on the shared folder:"
    tail -n 5 "$work/run-$run.log"
    failed=1
  fi
done
if grep -q "waiting for it to end" "$work"/run-*.log; then
  echo "the second run waited for the first"
else
  echo "the two runs did not overlap this time"
fi
exit "$failed"
