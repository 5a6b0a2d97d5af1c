#!/usr/bin/env bash
# The window under a real X server shows exactly what the headless run draws for the same
# frame: grab the X screen while the game sits on a still screen, render the same frame
# headless, and compare the pixels. Skips (exit 77) where Xvfb or ImageMagick is missing.
set -euo pipefail
game="$1"
for tool in Xvfb import compare; do
  command -v "$tool" >/dev/null || { echo "skip: $tool is not installed"; exit 77; }
done
work="$(mktemp -d)"
# The server picks a display no other server holds and writes its number once it is ready:
# a display picked here could be taken already on a shared machine.
Xvfb -displayfd 3 -screen 0 1280x720x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null || true; rm -rf "$work"' EXIT
for _ in $(seq 200); do
  [[ -s "$work/display" ]] && break
  kill -0 "$xvfb" 2>/dev/null || break
  sleep 0.05
done
[[ -s "$work/display" ]] || { echo "Xvfb did not start:"; cat "$work/xvfb.log"; exit 1; }
display=":$(head -n 1 "$work/display")"
echo "display $display"
# The consent card is still: nothing on it moves, so any frame after start-up is the same.
env -u SDL_VIDEODRIVER DISPLAY="$display" SDL_RENDER_DRIVER=software SDL_AUDIODRIVER=dummy \
  "$game" --offline --seed 3 --fresh-save --save "$work/w.db" --frames 400 >/dev/null 2>&1 &
win=$!
sleep 3
DISPLAY="$display" import -window root "$work/window.png"
wait "$win"
"$game" --headless --offline --seed 3 --fresh-save --save "$work/h.db" --frames 150 \
  --screenshot "$work/headless.png"
differing=$(compare -metric AE -fuzz 2% "$work/window.png" "$work/headless.png" null: 2>&1 || true)
echo "pixels that differ: $differing"
[[ "$differing" == "0" ]]
