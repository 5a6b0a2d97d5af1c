#!/usr/bin/env bash
# Holds the layers: fails, naming each line, when a source file under SRC (default: the repo's
# src/) includes a header of a folder its own folder may not reach. Includes point down only:
#
#   app -> scene, robot -> screens, checkout, shopping -> core, services
#   core -> progress, motion -> engine;  services -> engine
#
# The two play modes share through core, never through each other, and the screens around
# play reach the play screen beneath them through core's play screen, never a mode's own
# headers. A folder always reaches itself. Services stand beside core: core reaches ads through
# its own core/ad_requests.h, and what builds on core reaches both.
#
# Every quoted include in SRC names its folder ("core/check.h"): one with no folder, or that
# climbs ("../checkout/order_controller.h"), would be found beside the including file, past the
# include roots that hold the layers in the build. OTHER trees (the tests, the benchmarks)
# have include roots of their own, but an include there may not climb either.
#
#   check_include_graph.sh [SRC [OTHER...]]
set -uo pipefail
src="${1:-$(cd "$(dirname "${BASH_SOURCE[0]}")/../../src" && pwd)}"
others=()
for other in "${@:2}"; do
  others+=("$(cd "$other" && pwd)") || exit 2
done
cd "$src" || exit 2

declare -A reaches=(
  [engine]=''
  [motion]='engine'
  [progress]='engine'
  [services]='engine'
  [core]='engine motion progress'
  [checkout]='engine motion progress services core'
  [shopping]='engine motion progress services core'
  [screens]='engine motion progress services core'
  [robot]='engine motion progress services core checkout shopping screens'
  [scene]='engine motion progress services core checkout shopping screens'
  [app]='engine motion progress services core checkout shopping screens scene robot'
)

bad=0
while IFS= read -r -d '' file; do
  file="${file#./}"
  from="${file%%/*}"
  if [[ -z "${reaches[$from]+set}" ]]; then
    echo "$file: the folder $from/ has no place in the layers"
    bad=1
    continue
  fi
  while IFS=: read -r line text; do
    [[ -z "$line" ]] && continue
    [[ "$text" =~ include[[:space:]]*\"([^\"]*)\" ]] || continue
    header="${BASH_REMATCH[1]}"
    if [[ "$header" == ../* || "$header" == */../* || "$header" == ./* ]]; then
      echo "$file:$line: \"$header\" climbs out of its folder; name it from its layer (\"<folder>/...\")"
      bad=1
      continue
    fi
    if [[ "$header" != */* ]]; then
      echo "$file:$line: \"$header\" names no folder; name it from its layer (\"$from/$header\")"
      bad=1
      continue
    fi
    to="${header%%/*}"
    [[ "$to" == "$from" ]] && continue
    [[ -z "${reaches[$to]+set}" ]] && continue  # not one of ours (a system or library header)
    [[ " ${reaches[$from]} " == *" $to "* ]] && continue
    echo "$file:$line: $from/ may not include \"$header\" ($from/ reaches: ${reaches[$from]:-nothing else})"
    bad=1
  done < <(grep -nE '^[[:space:]]*#[[:space:]]*include' "$file")
done < <(find . -type f \( -name '*.cpp' -o -name '*.h' \) -print0 | sort -z)

for other in "${others[@]}"; do
  while IFS=: read -r file line text; do
    [[ -z "$line" ]] && continue
    [[ "$text" =~ include[[:space:]]*\"([^\"]*)\" ]] || continue
    header="${BASH_REMATCH[1]}"
    [[ "$header" == ../* || "$header" == */../* ]] || continue
    echo "$file:$line: \"$header\" climbs out of its folder; name it from an include root"
    bad=1
  done < <(grep -rnE --include='*.cpp' --include='*.h' '^[[:space:]]*#[[:space:]]*include' "$other")
done

if ((bad)); then
  echo "check_include_graph: includes must point down the layers"
  exit 1
fi
echo "check_include_graph: every include points down the layers"
