#!/usr/bin/env bash
# Every C++ file of the game, its tests and benchmarks is laid out as .clang-format says, so a
# change shows only what it changes. Prints each file that is not, and how to mend it.
set -uo pipefail
root="${1:-$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)}"
formatter="${CLANG_FORMAT:-clang-format}"
if ! command -v "$formatter" >/dev/null 2>&1; then
  echo "check_format: $formatter is not installed (scripts/setup.sh installs it); skipped"
  exit 77
fi
cd "$root"
bad=()
while IFS= read -r -d '' file; do
  "$formatter" --dry-run --Werror "$file" >/dev/null 2>&1 || bad+=("$file")
done < <(find src tests bench -type f \( -name '*.cpp' -o -name '*.h' \) -not -path '*/node_modules/*' -print0)
if ((${#bad[@]})); then
  printf 'check_format: not formatted: %s\n' "${bad[@]}"
  echo "check_format: mend with: $formatter -i <file> (or git clang-format for a change)"
  exit 1
fi
echo "check_format: every C++ file is formatted"
