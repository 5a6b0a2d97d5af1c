#!/usr/bin/env bash
# The browser page's figures (bench/web/run.js) on fresh builds of the page and the desktop game.
#   bash bench/web/run.sh [RUNS] [OLD_SITE_DIR]
# OLD_SITE_DIR: an earlier build of the page (a copy of build/web made from main), visited in
# turn with this one in the same run.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
bash "$root/scripts/web.sh" --build
cmake --preset release -S "$root" >/dev/null
cmake --build "$root/build/release" --target tinytill -j"$(nproc)"
(cd "$root/tests/web" && PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error)
node "$root/bench/web/run.js" "$root/build/web" "$root/build/release/tinytill" "${1:-5}" ${2:+"$2"}
