#!/usr/bin/env bash
# Keeps every platform inside its front end's folder: fails, naming each line, when a source
# file under SRC (default: the repo's src/) includes a platform's headers, or a front end's
# own headers, outside src/engine/backend/<name>/ and the app's entry files for that front
# end. The engine, the game and the app core then build for any front end. The browser's
# entry (app/web/) may include emscripten's headers, since it exports the page's functions;
# the desktop's entry needs no SDL header and may include none.
set -uo pipefail
src="${1:-$(cd "$(dirname "${BASH_SOURCE[0]}")/../../src" && pwd)}"
cd "$src" || exit 2

# The desktop's platform: SDL and its libraries, libcurl, fontconfig, the POSIX network and
# user database headers. The browser's: emscripten's.
desktop='SDL[A-Za-z0-9_]*\.h|SDL2/|curl/|fontconfig/|ifaddrs\.h|netdb\.h|net/|netinet/|arpa/|sys/socket\.h|sys/un\.h|pwd\.h'
browser='emscripten[./]'

# Where a front end's headers may be included from, besides its own folder.
declare -A entry=(
  [sdl]='^app/(main|desktop_front_end)\.cpp$'
  [web]='^app/web/'
)

bad=0
while IFS= read -r -d '' file; do
  file="${file#./}"
  own=""
  [[ "$file" =~ ^engine/backend/([a-z_]+)/ ]] && own="${BASH_REMATCH[1]}"
  while IFS=: read -r line text; do
    [[ -z "$line" ]] && continue
    [[ "$text" =~ include[[:space:]]*[\<\"]([^\>\"]*) ]] || continue
    header="${BASH_REMATCH[1]}"
    if [[ "$header" =~ ^($desktop) ]] && [[ -z "$own" ]]; then
      echo "$file:$line: platform header <$header> outside src/engine/backend/<name>/"
      bad=1
    elif [[ "$header" =~ ^($browser) ]] && [[ -z "$own" ]] && ! [[ "$file" =~ ${entry[web]} ]]; then
      echo "$file:$line: browser header <$header> outside src/engine/backend/web/ and app/web/"
      bad=1
    elif [[ "$header" =~ ^engine/backend/([a-z_]+)/ ]]; then
      front="${BASH_REMATCH[1]}"
      if [[ "$own" != "$front" ]] && ! [[ -n "${entry[$front]:-}" && "$file" =~ ${entry[$front]} ]]; then
        echo "$file:$line: the $front front end's header \"$header\" outside its folder"
        bad=1
      fi
    fi
  done < <(grep -nE '^[[:space:]]*#[[:space:]]*include' "$file")
done < <(find . -type f \( -name '*.cpp' -o -name '*.h' -o -name '*.hpp' -o -name '*.cc' \) -print0 | sort -z)

if ((bad)); then
  echo "check_platform_headers: platform code belongs in src/engine/backend/<name>/"
  exit 1
fi
echo "check_platform_headers: every platform header is inside its front end's folder"
