#!/usr/bin/env bash
# The browser test: builds the page (scripts/web.sh --build), installs the pinned browser
# driver, linter and Lighthouse (npm ci; it downloads no browser), lints the page's JavaScript
# and plays the page in headless Chromium against the desktop build's screenshots.
#   bash tests/web/run.sh NATIVE_TINYTILL
# Exit status 77 (skipped) only when there is no emscripten or no Chromium to be had.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
repo="$(cd "$here/../.." && pwd)"
native="$(realpath "${1:?usage: bash tests/web/run.sh NATIVE_TINYTILL}")"
if ! command -v em++ >/dev/null 2>&1; then
  echo "SKIP: emscripten (em++) is not installed; scripts/setup.sh installs it with TINYTILL_WITH_WEB=1"
  exit 77
fi
if ! command -v "${TINYTILL_CHROMIUM:-chromium}" >/dev/null 2>&1 && [[ ! -x "${TINYTILL_CHROMIUM:-}" ]]; then
  echo "SKIP: Chromium is not installed; scripts/setup.sh installs it with TINYTILL_WITH_WEB=1"
  exit 77
fi
bash "$repo/scripts/web.sh" --build
cd "$here"
PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error
# The page's JavaScript, its tests and its benchmark, linted (eslint, pinned in package.json).
(cd "$repo" && "$here/node_modules/.bin/eslint" --no-eslintrc -c tests/web/eslintrc.json \
  --max-warnings 0 src/engine/backend/web/js/*.js src/engine/backend/web/page/*.js \
  tests/web/*.js bench/web/*.js)
node browser_test.js "$repo/build/web" "$native" "$repo/build/web-cmake/web-stage"
