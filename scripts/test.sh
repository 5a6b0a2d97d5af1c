#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test (unit tests, integration
# scripts through the headless driver, the robot's levels). Needs no display, sound or network.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bash "$here/scripts/setup.sh"
preset="${TINYTILL_PRESET:-release}"
cmake --preset "$preset" -S "$here" >/dev/null
cmake --build "$here/build/$preset" -j"$(nproc)"
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
unset DISPLAY
ctest --test-dir "$here/build/$preset" --output-on-failure -j"$(nproc)"
