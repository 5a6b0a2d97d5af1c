#!/usr/bin/env bash
# Builds the browser version of Tiny Till into build/web/ and serves it on
# http://127.0.0.1:8080/ (open that address in a browser; Ctrl-C stops the server).
#   bash scripts/web.sh           build and serve
#   bash scripts/web.sh --build   only build
#   TINYTILL_WEB_PORT=N           serve on another port
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
serve=1
case "${1:-}" in
  "") ;;
  --build) serve=0 ;;
  *) echo "usage: bash scripts/web.sh [--build]" >&2; exit 2 ;;
esac
TINYTILL_WITH_WEB=1 bash "$here/scripts/setup.sh"
# The build plays the game to its first picture in headless Chromium to split its code there
# (src/engine/backend/web/page/split_first_picture.js), through the browser test's pinned
# driver; it is installed once (npm ci, from the lockfile, no browser downloaded).
if [[ ! -d "$here/tests/web/node_modules/playwright-core" ]]; then
  (cd "$here/tests/web" && PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error) ||
    echo "web: the browser driver could not be installed; the game is built whole, not split"
fi
# Debian's emscripten runs its JavaScript tools with Debian's node modules.
export NODE_PATH="${NODE_PATH:+$NODE_PATH:}/usr/share/nodejs"
cmake --preset web -S "$here" >/dev/null
cmake --build "$here/build/web-cmake" -j"$(nproc)"
echo "web: the page is in $here/build/web"
((serve)) || exit 0
exec node "$here/tests/web/static_server.js" "$here/build/web" "${TINYTILL_WEB_PORT:-8080}"
