#!/usr/bin/env bash
# Plants listed faults one at a time in a scratch copy of the tree, builds, runs the tests and
# says for each whether they caught it. Run by hand on new code (it is not part of the tests):
# a fault the tests let through is a test still to write.
#
#   bash scripts/plant_faults.sh [--list FILE] [--from REV] [--preset NAME] [--tests REGEX]
#                                [--work DIR] [NAME...]
#
# --list    the faults (default tests/faults/faults.txt; its head says how a line is written)
# --from    plant into the tree of a commit (e.g. main, to see what the tests caught before);
#           default: the working tree as it is, uncommitted changes included
# --preset  the build to use for faults that name none (default release)
# --tests   a ctest -R pattern for every fault, in place of the one its line names
# --work    where the scratch copy and its builds stay between runs (default build/faults)
# NAME...   only these faults
# Each fault's build and test output is kept in WORK/logs/NAME.log.
# Exit status 0 when every planted fault was caught, 1 when one was not, 2 on a usage error.
set -uo pipefail
repo="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
list="$repo/tests/faults/faults.txt" from="" preset=release tests="" work="$repo/build/faults"
only=()
while (($#)); do
  case "$1" in
  --list) list="$(realpath "$2")" && shift 2 ;;
  --from) from="$2" && shift 2 ;;
  --preset) preset="$2" && shift 2 ;;
  --tests) tests="$2" && shift 2 ;;
  --work) work="$(realpath -m "$2")" && shift 2 ;;
  -h | --help) sed -n '2,17p' "$0" | sed 's/^# \{0,1\}//' && exit 0 ;;
  -*) echo "unknown option $1" >&2 && exit 2 ;;
  *) only+=("$1") && shift ;;
  esac
done
[[ -f "$list" ]] || { echo "no fault list at $list" >&2; exit 2; }
jobs="$(nproc)"
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
unset DISPLAY

# The scratch copy: the tracked and new files of the tree (or of the commit), never its builds.
tree="$work/tree"
mkdir -p "$tree"
if [[ -n "$from" ]]; then
  git -C "$repo" rev-parse --verify -q "$from^{commit}" >/dev/null || { echo "no commit $from" >&2; exit 2; }
  stage="$(mktemp -d)"
  git -C "$repo" archive "$from" | tar -x -C "$stage"
else
  stage="$repo"
fi
# Only what differs is copied, so the builds in the copy stay incremental.
files() {
  if [[ -n "$from" ]]; then
    (cd "$stage" && find . -type f -print0)
  else
    git -C "$repo" ls-files -co --exclude-standard -z
  fi
}
files | tr '\0' '\n' | sed 's|^\./||' | sort >"$work/files.list"
while IFS= read -r f; do
  [[ -f "$stage/$f" ]] || continue
  cmp -s "$stage/$f" "$tree/$f" && continue
  mkdir -p "$(dirname "$tree/$f")" && cp "$stage/$f" "$tree/$f"
done <"$work/files.list"
# And what the source no longer has goes (a test file left over would still be built).
(cd "$tree" && find . -path ./build -prune -o -type f -print | sed 's|^\./||' | sort) |
  comm -23 - "$work/files.list" | while IFS= read -r f; do rm -f "$tree/$f"; done
[[ -n "$from" ]] && rm -rf "$stage"
echo "scratch copy: $tree (from ${from:-the working tree})"
rm -f "$work"/clean-*

planted="" original=""
restore() {
  if [[ -n "$planted" ]]; then
    cp "$original" "$tree/$planted"
    planted=""
  fi
}
trap 'restore; exit 130' INT TERM
trap restore EXIT

build() {
  local p="$1"
  if [[ ! -f "$tree/build/$p/build.ninja" ]]; then
    (cd "$tree" && cmake --preset "$p" >"$work/configure-$p.log" 2>&1) || return 1
  fi
  (cd "$tree" && cmake --build "build/$p" -j"$jobs" >"$work/build-$p.log" 2>&1)
}

run_tests() {
  local p="$1" pattern="$2"
  local args=(--test-dir "$tree/build/$p" -j"$jobs" --timeout 600 --output-on-failure)
  [[ -n "$pattern" ]] && args+=(-R "$pattern")
  if [[ "$p" == asan ]]; then
    ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
      LSAN_OPTIONS="suppressions=$tree/tests/lsan.supp" ctest "${args[@]}" >"$work/test.log" 2>&1
  else
    ctest "${args[@]}" >"$work/test.log" 2>&1
  fi
}

# A fault line: NAME FILE TESTS PRESET SED-SCRIPT (TESTS and PRESET: "-" for the defaults).
caught=0 missed=0 unplanted=0 unbuilt=0 missedNames=()
while read -r -u 3 name file pattern fpreset script; do
  [[ -z "$name" || "$name" == \#* ]] && continue
  [[ "$pattern" == - ]] && pattern=""
  [[ "$fpreset" == - ]] && fpreset=""
  if ((${#only[@]})) && [[ ! " ${only[*]} " =~ " $name " ]]; then continue; fi
  [[ -n "$tests" ]] && pattern="$tests"
  p="${fpreset:-$preset}"
  if [[ ! -f "$tree/$file" ]]; then
    printf '%-12s %s: no file %s\n' "NOT PLANTED" "$name" "$file"
    ((unplanted++))
    continue
  fi
  # The tree must build and pass as it is before a fault in it means anything.
  clean="$work/clean-$(printf '%s' "$p|$pattern" | md5sum | cut -c1-12)"
  if [[ ! -f "$clean" ]]; then
    if ! build "$p"; then
      echo "the scratch copy does not build ($p): see $work/build-$p.log" >&2 && exit 2
    fi
    if ! run_tests "$p" "$pattern"; then
      echo "the tests fail without any fault ($p${pattern:+, /$pattern/}): see $work/test.log" >&2
      exit 2
    fi
    : >"$clean"
  fi
  original="$work/original"
  cp "$tree/$file" "$original"
  planted="$file"
  sed -i -e "$script" "$tree/$file" 2>"$work/sed.log"
  if cmp -s "$original" "$tree/$file"; then
    printf '%-12s %s: the sed script changed nothing in %s\n' "NOT PLANTED" "$name" "$file"
    ((unplanted++))
    restore
    continue
  fi
  : >"$work/test.log"
  if ! build "$p"; then
    printf '%-12s %s (%s)\n' "NO BUILD" "$name" "$p"
    ((unbuilt++))
  elif run_tests "$p" "$pattern"; then
    printf '%-12s %s (%s%s)\n' "NOT CAUGHT" "$name" "$p" "${pattern:+, tests /$pattern/}"
    ((missed++))
    missedNames+=("$name")
  else
    failed="$(sed -n '/tests FAILED:/,$p' "$work/test.log" | grep -E '^[[:space:]]+[0-9]+ - ' |
      sed -E 's/^[[:space:]]+[0-9]+ - //; s/ \(.*//' | head -n 4 | paste -sd, -)"
    printf '%-12s %s (%s): %s\n' "caught" "$name" "$p" "$failed"
    ((caught++))
  fi
  mkdir -p "$work/logs"
  cat "$work/build-$p.log" "$work/test.log" >"$work/logs/$name.log" 2>/dev/null
  restore
  # Back to the tree as it was, built, so that the next fault starts from it.
  build "$p" || { echo "the scratch copy no longer builds once restored" >&2; exit 2; }
done 3<"$list"

total=$((caught + missed))
echo "caught $caught of $total planted faults that built ($unbuilt did not build, $unplanted not planted)"
((missed == 0)) || { echo "not caught: ${missedNames[*]}"; exit 1; }
