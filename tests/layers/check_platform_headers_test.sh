#!/usr/bin/env bash
# The header check must catch a stray include, and let the allowed ones be: run on a small
# made-up source tree.
set -uo pipefail
check="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/check_platform_headers.sh"
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
mkdir -p "$tree"/engine/backend/sdl "$tree"/engine/backend/web "$tree"/engine/services \
         "$tree"/app/web "$tree"/scene
put() { printf '%s\n' "${@:2}" >"$tree/$1"; }

# Allowed: a platform in its own folder, a front end's headers from its entry files.
put engine/backend/sdl/window.cpp '#include <SDL.h>' '#include <curl/curl.h>' '#include <pwd.h>'
put engine/backend/web/canvas.cpp '#include <emscripten/html5.h>'
put app/main.cpp '#include "engine/backend/sdl/video_window.h"'
put app/web/main.cpp '#include "engine/backend/web/canvas.h"' '#include <emscripten.h>'
put engine/services/log.cpp '#include <cstdio>' '#include "engine/services/log.h"'
out=$(bash "$check" "$tree") || { echo "FAIL: a clean tree was refused:"; echo "$out"; exit 1; }

# Each of these is a stray include that must be named.
strays=(
  'engine/services/platform.cpp|  #  include <ifaddrs.h>'
  'scene/game.cpp|#include "SDL_mixer.h"'
  'engine/services/web.cpp|#include <curl/curl.h>'
  'app/game_host.cpp|#include "engine/backend/sdl/audio_mixer.h"'
  'engine/backend/web/audio.cpp|#include "engine/backend/sdl/wav_memory.h"'
  'app/web/page.cpp|#include <fontconfig/fontconfig.h>'
  'scene/net.cpp|#include <sys/socket.h>'
  'engine/services/settings.cpp|#include <emscripten/html5.h>'
  'engine/backend/sdl/window.cpp|#include "engine/backend/web/canvas.h"'
)
status=0
for stray in "${strays[@]}"; do
  file="${stray%%|*}" text="${stray#*|}"
  saved=$(cat "$tree/$file" 2>/dev/null)
  echo "$text" >>"$tree/$file"
  if out=$(bash "$check" "$tree"); then
    echo "FAIL: not caught: $file: $text"
    status=1
  elif ! grep -q "^$file:" <<<"$out"; then
    echo "FAIL: $file not named in: $out"
    status=1
  fi
  if [[ -n "$saved" ]]; then printf '%s\n' "$saved" >"$tree/$file"; else rm -f "$tree/$file"; fi
done
((status == 0)) && echo "check_platform_headers_test: ${#strays[@]} stray includes caught"
exit $status
