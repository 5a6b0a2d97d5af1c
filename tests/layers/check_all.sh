#!/usr/bin/env bash
# The layer checks as the build runs them (cmake/layers.cmake): the include graph of src/ (and
# no climbing include in tests/ and bench/), the platform headers, and each check's self-test
# on planted strays. Quiet when all hold; otherwise prints what each failing one said.
#
#   check_all.sh REPO
set -uo pipefail
repo="${1:-$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)}"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
status=0
run() {
  local out
  if ! out=$("$@" 2>&1); then
    printf '%s\n' "$out"
    status=1
  fi
}
run bash "$here/check_include_graph.sh" "$repo/src" "$repo/tests" "$repo/bench"
run bash "$here/check_platform_headers.sh" "$repo/src"
run bash "$here/check_include_graph_test.sh"
run bash "$here/check_platform_headers_test.sh"
exit $status
