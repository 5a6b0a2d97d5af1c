#!/usr/bin/env bash
# The include-graph check must catch an include that points up or sideways, and let the
# downward ones be: run on a small made-up source tree.
set -uo pipefail
check="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/check_include_graph.sh"
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
mkdir -p "$tree"/{engine,motion,progress,services,core,checkout,shopping,screens,scene,app,robot}
put() { printf '%s\n' "${@:2}" >"$tree/$1"; }

# Allowed: each folder reaching down, and itself; library and system headers anywhere.
put engine/scene.cpp '#include "engine/scene.h"' '#include <vector>' '#include <nlohmann/json.hpp>'
put motion/tween.cpp '#include "engine/scene.h"'
put core/play_screen.cpp '#include "core/ad_requests.h"' '#include "progress/game_stats.h"'
put checkout/game_play.cpp '#include "core/play_screen.h"' '#include "checkout/calculator.h"' \
    '#include "services/consent.h"'
put screens/target.cpp '#include "core/play_screen.h"' '#include "screens/store.h"'
put scene/game_boot.cpp '#include "screens/target.h"'
put app/main.cpp '#include "scene/game_boot.h"' '#include "robot/player_robot.h"'
out=$(bash "$check" "$tree") || { echo "FAIL: a clean tree was refused:"; echo "$out"; exit 1; }

# Each of these points the wrong way and must be named.
strays=(
  'engine/scene.cpp|#include "core/game_manager.h"'
  'engine/log.cpp|  #  include "motion/tween.h"'
  'motion/tween.cpp|#include "progress/game_stats.h"'
  'services/ads.cpp|#include "core/instance.h"'
  'services/consent.cpp|#include "progress/game_stats.h"'
  'core/play_screen.cpp|#include "checkout/game_play.h"'
  'core/play_screen.cpp|#include "services/ad_service.h"'
  'services/ads.cpp|#include "core/ad_requests.h"'
  'checkout/game_play.cpp|#include "shopping/shopping.h"'
  'shopping/shopping.cpp|#include "checkout/customer.h"'
  'checkout/calculator.cpp|#include "screens/store.h"'
  'screens/target.cpp|#include "checkout/game_play.h"'
  'screens/level_complete.cpp|#include "shopping/shopping.h"'
  'screens/store.cpp|#include "scene/ui_kit.h"'
  'scene/ui_kit.cpp|#include "app/state_dump.h"'
  'robot/finger.cpp|#include "scene/game_boot.h"'
  'tools/extra.cpp|#include "engine/scene.h"'
  'shopping/shopping.cpp|#include "../checkout/order_controller.h"'
  'screens/target.cpp|#include "../screens/store.h"'
  'checkout/game_play.cpp|#include "./calculator.h"'
  'screens/store.cpp|#include "order_controller.h"'
  'engine/scene.cpp|#include "scene.h"'
)
status=0
for stray in "${strays[@]}"; do
  file="${stray%%|*}" text="${stray#*|}"
  mkdir -p "$tree/$(dirname "$file")"
  saved=$(cat "$tree/$file" 2>/dev/null)
  echo "$text" >>"$tree/$file"
  if out=$(bash "$check" "$tree"); then
    echo "FAIL: not caught: $file: $text"
    status=1
  elif ! grep -q "^$file" <<<"$out"; then
    echo "FAIL: $file not named in: $out"
    status=1
  fi
  if [[ -n "$saved" ]]; then printf '%s\n' "$saved" >"$tree/$file"; else rm -f "$tree/$file"; fi
done
rmdir "$tree/tools" 2>/dev/null

# The other trees (tests, benchmarks) have include roots of their own; only a climb is refused.
other=$(mktemp -d)
trap 'rm -rf "$tree" "$other"' EXIT
mkdir -p "$other/game" "$other/support"
printf '%s\n' '#include "game_fixture.h"' '#include "support/finger_events.h"' \
  '#include "checkout/game_play.h"' >"$other/game/a_test.cpp"
out=$(bash "$check" "$tree" "$other") || { echo "FAIL: a clean test tree was refused:"; echo "$out"; status=1; }
for climb in '#include "../engine/services_temp_dir.h"' '#include "support/../game/a.h"'; do
  echo "$climb" >"$other/support/climbs.h"
  if out=$(bash "$check" "$tree" "$other"); then
    echo "FAIL: not caught in a test tree: $climb"
    status=1
  elif ! grep -q "climbs.h:1:" <<<"$out"; then
    echo "FAIL: support/climbs.h not named in: $out"
    status=1
  fi
done
((status == 0)) && echo "check_include_graph_test: $((${#strays[@]} + 2)) wrong-way includes caught"
exit $status
