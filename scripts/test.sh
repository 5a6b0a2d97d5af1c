#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test: unit tests, the headless
# integration scripts, the player robot's levels, the window check, the Debian package installed
# and started, the browser build played in headless Chromium; then the whole suite again
# under the address and undefined-behaviour sanitizers, then a short run of every fuzz target.
# Needs no display, sound device or network. TINYTILL_QUICK=1 stops before the sanitizer pass.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$here"
TINYTILL_WITH_TOOLS=1 TINYTILL_WITH_WEB=1 bash scripts/setup.sh
jobs="$(nproc)"
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
unset DISPLAY

echo "== release build and tests"
cmake --preset release >/dev/null
cmake --build build/release -j"$jobs"
ctest --test-dir build/release --output-on-failure -j"$jobs"

echo "== install check: the Debian package, both validators, the installed game headless"
bash packaging/check_install.sh build/release

echo "== browser build and test (headless Chromium, touch input)"
web_status=0
bash tests/web/run.sh "$here/build/release/tinytill" || web_status=$?
if ((web_status == 77)); then
  echo "browser test skipped"
elif ((web_status != 0)); then
  exit "$web_status"
fi
[[ "${TINYTILL_QUICK:-0}" == 1 ]] && exit 0

echo "== sanitizer build and tests (address, undefined; no recovery)"
cmake --preset asan >/dev/null
cmake --build build/asan -j"$jobs"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
LSAN_OPTIONS="suppressions=$here/tests/lsan.supp" \
  ctest --test-dir build/asan --output-on-failure -j"$jobs"

echo "== fuzz targets, a short run each"
cmake --preset fuzz -DTINYTILL_FUZZ_SECONDS="${TINYTILL_FUZZ_SECONDS:-20}" >/dev/null
targets=()
for f in tests/fuzz/fuzz_*.cpp; do targets+=("$(basename "$f" .cpp)"); done
cmake --build build/fuzz -j"$jobs" --target "${targets[@]}"
LSAN_OPTIONS="suppressions=$here/tests/lsan.supp" \
  ctest --test-dir build/fuzz --output-on-failure -j"$jobs" -R '^fuzz\.'
