#!/usr/bin/env bash
# Builds the Debian package from a release build folder and checks that the game installs as
# an app: both validators quiet on the menu entry and the metainfo, an install under another
# prefix into a DESTDIR, and the installed game (run from elsewhere, TINYTILL_DATA unset)
# starting headless with its data found and no error in its log. As root (in CI) the package
# is also installed for real with apt and removed again.
# Usage: check_install.sh BUILD_DIR
set -euo pipefail
build="$(cd "$1" && pwd)"
work="$build/install-check"
rm -rf "$work" && mkdir -p "$work"
unset TINYTILL_DATA
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy

# The installed game starts headless, finds its level table and logs no error.
run_installed() {
  local game="$1" name="$2"
  (cd "$work" && "$game" --headless --offline --frames 10 --save "$work/$name.db" --fresh-save \
    --dump "$work/$name.json") || { echo "install check: $game did not run"; exit 1; }
  if grep -q '"kind": "error"' "$work/$name.json"; then
    echo "install check: $game logged errors:"
    grep -A1 '"kind": "error"' "$work/$name.json"
    exit 1
  fi
  echo "install check: $game runs"
}

cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/package" >/dev/null
deb="$(ls "$work"/package/tinytill_*.deb)"
echo "install check: $(basename "$deb"), $(stat -c %s "$deb") bytes"

# What the package holds, as it would land on a machine.
dpkg-deb -x "$deb" "$work/deb-root"
# Both must report nothing, not even a hint or a pedantic note.
report="$(desktop-file-validate "$work"/deb-root/usr/share/applications/*.desktop 2>&1)" || true
report+="$(appstreamcli validate --no-net --pedantic "$work"/deb-root/usr/share/metainfo/*.xml 2>&1 |
  grep -E '^[EWIP]: ' || true)"
if [[ -n "$report" ]]; then
  echo "install check: the validators report:"
  echo "$report"
  exit 1
fi
echo "install check: menu entry and metainfo validate"
run_installed "$work/deb-root/usr/bin/tinytill" deb-root

# Any prefix, staged in a DESTDIR.
DESTDIR="$work/destdir" cmake --install "$build" --prefix /opt/tinytill >/dev/null
run_installed "$work/destdir/opt/tinytill/bin/tinytill" destdir
# With its data gone the installed game says so; it never falls back to the source tree's.
rm -r "$work/destdir/opt/tinytill/share/tinytill"
(cd "$work" && "$work/destdir/opt/tinytill/bin/tinytill" --headless --offline --frames 1 \
  --save "$work/gone.db" --fresh-save --dump "$work/gone.json") || true
grep -q 'Level table refused' "$work/gone.json" ||
  { echo "install check: without its data the installed game found a level table elsewhere"; exit 1; }

if [[ $(id -u) -eq 0 ]] && command -v apt-get >/dev/null; then
  export DEBIAN_FRONTEND=noninteractive
  trap 'apt-get remove -y -qq tinytill >/dev/null 2>&1 || true' EXIT
  apt-get install -y -qq "$deb" >/dev/null
  run_installed /usr/bin/tinytill apt
  apt-get remove -y -qq tinytill >/dev/null
  if [[ -e /usr/bin/tinytill ]]; then echo "install check: removing left /usr/bin/tinytill"; exit 1; fi
else
  echo "install check: not root, so the package is not installed for real"
fi
