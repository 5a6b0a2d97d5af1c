#!/usr/bin/env bash
# Installs what is missing, builds Tiny Till and starts it in a window.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bash "$here/scripts/setup.sh"
cmake --preset release -S "$here" >/dev/null
cmake --build "$here/build/release" --target tinytill -j"$(nproc)"
exec "$here/build/release/tinytill" "$@"
