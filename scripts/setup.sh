#!/usr/bin/env bash
# Installs the Debian packages Tiny Till needs to build, run and test.
# Safe to run again: it asks apt only for what is missing, so it is quick when all is there.
set -euo pipefail

packages=(
  build-essential g++ cmake ninja-build git pkg-config ca-certificates
  libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev libsdl2-image-dev
  libsqlite3-dev nlohmann-json3-dev libcurl4-openssl-dev libfontconfig-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-dejavu-core fonts-noto-color-emoji fontconfig libfribidi-dev
  fonts-noto-core fonts-noto-cjk
  xvfb xauth xdg-utils imagemagick librsvg2-bin
  python3 gettext
  # The voice banks are spoken at build time: the synthesisers (Festival for English, espeak-ng
  # for the other languages), levelling, Opus.
  festival festvox-us-slt-hts espeak-ng sox opus-tools
)
if [[ "${TINYTILL_WITH_TOOLS:-0}" == 1 ]]; then
  packages+=(clang clang-format libclang-rt-14-dev valgrind time sqlite3 python3-icu)
  # The voice bench's recogniser (bench/voice).
  packages+=(pocketsphinx pocketsphinx-en-us)
  # The Debian package and its checks: dpkg-shlibdeps, the menu entry's and metainfo's validators.
  packages+=(dpkg-dev desktop-file-utils appstream)
fi
# The browser build and its test: the compiler, the font packer, a headless browser. Node
# comes with emscripten; npm (for the test's browser driver) only where no npm is on PATH,
# since a node installed from elsewhere brings its own and Debian's would clash with it.
if [[ "${TINYTILL_WITH_WEB:-0}" == 1 ]]; then
  packages+=(emscripten python3-fonttools python3-brotli chromium)
  # The browser test's small voice bank: tones, encoded as the game's clips are.
  packages+=(sox opus-tools)
  if ! command -v node >/dev/null 2>&1; then packages+=(nodejs); fi
  if ! command -v npm >/dev/null 2>&1; then packages+=(npm); fi
fi

# The browser build and its test: the compiler (cmake --preset web), node, a headless browser.
web_packages=(emscripten nodejs chromium)
if [[ "${TINYTILL_WITH_WEB:-0}" == 1 ]]; then
  packages+=("${web_packages[@]}")
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if ((${#missing[@]})); then
  echo "setup: installing ${missing[*]}"
  sudo_cmd=()
  if [[ $(id -u) -ne 0 ]]; then sudo_cmd=(sudo); fi
  export DEBIAN_FRONTEND=noninteractive
  "${sudo_cmd[@]}" apt-get update -qq
  "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
else
  echo "setup: all packages present"
fi
