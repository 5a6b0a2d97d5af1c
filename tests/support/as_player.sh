#!/usr/bin/env bash
# Runs the named tests of a test program as a player's account would: the tests that need the
# file permissions a player meets (root writes through them) skip themselves as root, so as
# root they are run here as nobody, from a copy of the program in a folder nobody owns.
#
#   as_player.sh TEST_PROGRAM GTEST_FILTER
#
# Fails when a selected test fails, skips or does not run. Exit 77 (with the reason) only when
# there is no account to run them as.
set -uo pipefail
program="$1" filter="$2"
as_player=()
if (($(id -u) == 0)); then
  command -v setpriv >/dev/null || { echo "SKIP: running as root and setpriv is missing"; exit 77; }
  id nobody >/dev/null 2>&1 || { echo "SKIP: running as root and there is no user nobody"; exit 77; }
  stage="$(mktemp -d /tmp/tinytill-player-XXXXXX)"
  trap 'rm -rf "$stage"' EXIT
  cp "$program" "$stage/tests" || exit 1
  mkdir "$stage/tmp"
  chown -R nobody "$stage"
  chmod 755 "$stage"
  program="$stage/tests"
  export TMPDIR="$stage/tmp" HOME="$stage/tmp"
  # The sanitizer build's leak suppressions must be readable by the player too.
  if [[ "${LSAN_OPTIONS:-}" =~ suppressions=([^:]+) && -f "${BASH_REMATCH[1]}" ]]; then
    cp "${BASH_REMATCH[1]}" "$stage/lsan.supp" && chmod 644 "$stage/lsan.supp"
    export LSAN_OPTIONS="${LSAN_OPTIONS/${BASH_REMATCH[1]}/$stage/lsan.supp}"
  fi
  as_player=(setpriv --reuid=nobody --regid="$(id -g nobody)" --clear-groups --)
  echo "running as nobody: $filter"
fi
out="$("${as_player[@]}" "$program" --gtest_filter="$filter" 2>&1)"
status=$?
echo "$out"
((status == 0)) || exit 1
if grep -q '^\[  SKIPPED \]' <<<"$out"; then
  echo "FAIL: a test skipped as a player's account"
  exit 1
fi
grep -q '^\[       OK \]' <<<"$out" || { echo "FAIL: no test matched $filter"; exit 1; }
