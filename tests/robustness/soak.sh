#!/usr/bin/env bash
# The player robot plays all 60 levels of one kind in one run of the sanitizer build: the run
# must end normally (a sanitizer report or a leak ends it otherwise), log no error line, and
# leave one whole save with every level done.
#
#   soak.sh TINYTILL SAVE_READER CATEGORY WORK_DIR
set -uo pipefail
game="$1" reader="$2" category="$3" work="$4"
rm -rf "$work" && mkdir -p "$work" || exit 1
# Leaks are checked whatever the caller set; the libraries' own are listed in tests/lsan.supp.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=1"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:+$UBSAN_OPTIONS:}halt_on_error=1:print_stacktrace=1"
if [[ "${LSAN_OPTIONS:-}" != *suppressions=* ]]; then
  export LSAN_OPTIONS="${LSAN_OPTIONS:+$LSAN_OPTIONS:}suppressions=$(dirname "$0")/../lsan.supp"
fi
start=$(date +%s)
"$game" --headless --offline --demo --category "$category" --levels 1-60 \
  --save "$work/progress.db" --fresh-save --dump "$work/end.json" 2>&1 | tee "$work/run.out"
status=${PIPESTATUS[0]}
seconds=$(($(date +%s) - start))
if ((status != 0)); then
  echo "FAIL: the run ended with status $status after $seconds s"
  exit 1
fi
if grep -qE "Sanitizer|runtime error:" "$work/run.out"; then
  echo "FAIL: a sanitizer report"
  exit 1
fi
if grep -A1 '"kind": "error"' "$work/end.json"; then
  echo "FAIL: the game logged errors"
  exit 1
fi
saved="$("$reader" "$work/progress.db")" || exit 1
if [[ "$category" == 1 ]]; then want='"LevelNumber":61'; else want='"LevelNumberTwo":121'; fi
if [[ "$saved" != *"$want"* ]]; then
  echo "FAIL: the save does not have every level done: $saved"
  exit 1
fi
echo "PASS: 60 levels of category $category in $seconds s, no sanitizer report, no leak"
