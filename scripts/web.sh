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
# Debian's emscripten runs its JavaScript tools with Debian's node modules.
export NODE_PATH="${NODE_PATH:+$NODE_PATH:}/usr/share/nodejs"
cmake --preset web -S "$here" >/dev/null
cmake --build "$here/build/web-cmake" -j"$(nproc)"
echo "web: the page is in $here/build/web"
((serve)) || exit 0
exec node "$here/tests/web/static_server.js" "$here/build/web" "${TINYTILL_WEB_PORT:-8080}"
