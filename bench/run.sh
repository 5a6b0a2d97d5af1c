#!/usr/bin/env bash
# Tiny Till's speed and memory beside a bare SDL2 program (bench/bare/bare_frame.cpp), in one
# run so that a shared, noisy machine treats both alike: every figure is a median of runs that
# alternate game and bare program, and the comparisons are ratios. docs/performance.md says
# what each figure means. Prints a markdown table and writes it to bench/results.md (a run of
# some sections only to its bench-out directory).
#
#   bash bench/run.sh
#   SECTIONS="frames instructions" bash bench/run.sh     only the frame costs, side by side
#
# Settings (environment): SECTIONS (which sections to run, of "start frames instructions robot
# idle soak"; all of them), REPS (start-up and headless runs, 10), FRAME_REPS (frame cost runs
# per screen, 5), IDLE_SECONDS (20), CALLGRIND=0 to leave out the instruction counts, SOAK=0
# to leave out the windowed 120-level session, BENCH_DISPLAY (the Xvfb display to start, :90),
# BUILD (build/bench).
# Needs xvfb, valgrind, time and sqlite3 (scripts/setup.sh with TINYTILL_WITH_TOOLS=1).
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD:-$root/build/bench}
reps=${REPS:-10}
frameReps=${FRAME_REPS:-5}
idleSeconds=${IDLE_SECONDS:-20}
display=${BENCH_DISPLAY:-:90}
out=$build/bench-out
screens=$root/bench/screens
sections=" ${SECTIONS:-start frames instructions robot idle soak} "
[[ ${CALLGRIND:-1} == 1 ]] || sections=${sections/ instructions / }
[[ ${SOAK:-1} == 1 ]] || sections=${sections/ soak / }
want() { [[ $sections == *" $1 "* ]]; }
mkdir -p "$out"
rm -f "$out"/*.callgrind.* "$out"/*.log

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTINYTILL_BENCH=ON >/dev/null
ninja -C "$build" tinytill bare_frame frame_cost window_soak >/dev/null
game=$build/tinytill
bare=$build/bare_frame
cost=$build/frame_cost
soak=$build/window_soak

if [[ -e /tmp/.X11-unix/X${display#:} ]]; then
  echo "bench: display $display is taken; set BENCH_DISPLAY to a free one" >&2
  exit 1
fi
Xvfb "$display" -screen 0 1920x1080x24 -nolisten tcp >"$out/xvfb.log" 2>&1 &
xvfbPid=$!
trap 'kill $xvfbPid 2>/dev/null || true' EXIT
for _ in $(seq 50); do [[ -e /tmp/.X11-unix/X${display#:} ]] && break; sleep 0.1; done

export TINYTILL_DATA=$root/data
# Neither program needs a sound device; the game's mixer still runs on SDL's dummy driver.
export SDL_AUDIODRIVER=dummy
x11=(env DISPLAY="$display")
# SDL's own software renderer in the same X window, with no Mesa at all.
x11sw=(env DISPLAY="$display" SDL_RENDER_DRIVER=software SDL_FRAMEBUFFER_ACCELERATION=0)
dummy=(env -u DISPLAY SDL_VIDEODRIVER=dummy)

median() { sort -g | awk '{v[NR] = $1} END {print NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }
field() { sed -n "s/.*\\b$1=\\([^ ]*\\).*/\\1/p"; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN {printf "%.2f", (b > 0 ? a / b : 0)}'; }
mb() { awk -v k="$1" 'BEGIN {printf "%.1f", k / 1024}'; }
ms() { awk -v us="$1" 'BEGIN {printf "%.2f", us / 1000}'; }

# One timed run: wall ms, CPU ms (user + system) and peak memory (kB), as "wall cpu rss".
timed() {
  local t0 t1
  t0=$(date +%s%N)
  /usr/bin/time -f "%U %S %M" -o "$out/time.txt" "$@" >/dev/null 2>>"$out/runs.log"
  t1=$(date +%s%N)
  read -r user sys rss <"$out/time.txt"
  awk -v w=$(((t1 - t0) / 1000)) -v u="$user" -v s="$sys" -v r="$rss" \
    'BEGIN {printf "%.1f %.0f %d\n", w / 1000, (u + s) * 1000, r}'
}

table=$out/results.md
{
  echo "# Tiny Till performance, $(date -u +%Y-%m-%d) on $(nproc) cores"
  echo
  echo "$(SDL_VIDEODRIVER=dummy "$bare" --shapes 1 --texts 0 --emoji 0 --frames 1 | field renderer) renderer on the dummy driver;"
  echo "Xvfb renderer: $("${x11[@]}" "$bare" --shapes 1 --texts 0 --emoji 0 --frames 1 | field renderer)."
  echo
} >"$table"

if want start; then
# --- Start-up: to the first presented main-menu frame, of a player who has been here before.
# Both programs print the wall clock at their first present (the game with
# TINYTILL_EXIT_AFTER_FIRST_PRESENT=1) and their CPU and peak memory until then; the time of the
# exec is taken just before it, so the figure runs from exec to the first picture and leaves
# out closing down.
"$game" --headless --offline --save "$out/returning.db" --fresh-save \
  --script "$screens/menu.tts" >/dev/null
# A returning player said yes to the consent card (a grown-up answered its question), so it
# does not come up again.
sqlite3 "$out/returning.db" "INSERT OR REPLACE INTO settings VALUES ('ConsentValue', 2)"
# The game's first frame, for a bare start-up that draws the same first picture.
cp "$out/returning.db" "$out/first.db"
"${dummy[@]}" "$cost" "$screens/start.tts" --frames 0 --keep-save --save "$out/first.db" \
  --layout "$out/menu.first.layout" >/dev/null
{
  echo "## Start-up: exec to the first presented frame (median of $reps, interleaved)"
  echo
  echo "\"bare\" draws a shape, two texts and an emoji; \"bare, menu\" draws the primitives of the game's first frame (the floor). CPU and peak memory are the process's until its first present, every thread."
  echo
  echo "| video | tinytill ms | bare ms | bare, menu ms | ratio to bare, menu (target <= 1.3) | tinytill CPU ms | bare, menu CPU ms | tinytill peak MB | bare, menu peak MB |"
  echo "| --- | --- | --- | --- | --- | --- | --- | --- | --- |"
} >>"$table"
# One start: ms from exec to the first present, CPU ms until then, peak kB, as "ms cpu rss".
# With a tap: the same for the first frame after which a tap is taken, then the ms to the end
# of the turn that acted on it.
firstPresent() {
  local t0 line what=first_present
  [[ $1 == --tap ]] && { what=first_tap; shift; }
  t0=$(date +%s%N)
  line=$("$@" 2>>"$out/runs.log" | grep "${what}_unix_ns" || true)
  [[ -n $line ]] || { echo "0 0 0 0"; return; }
  awk -v t0="$t0" -v n="$(field "${what}_unix_ns" <<<"$line")" \
    -v c="$(field cpu_us <<<"$line")" -v r="$(field maxrss_kb <<<"$line")" \
    -v a="$(field acted_unix_ns <<<"$line")" -v p="$(field present_unix_ns <<<"$line")" \
    'BEGIN {printf "%.1f %.0f %d %.1f %.1f\n", (n - t0) / 1e6, c / 1000, r, (a > 0 ? (a - t0) / 1e6 : 0), (p > 0 ? (n - p) / 1e6 : 0)}'
}
tapRows=()
for video in x11 x11sw; do
  declare -n videoEnv=$video
  : >"$out/start.game" && : >"$out/start.bare" && : >"$out/start.menu" && : >"$out/start.tap"
  for _ in $(seq "$reps"); do
    cp "$out/returning.db" "$out/start.db"
    firstPresent "${videoEnv[@]}" TINYTILL_EXIT_AFTER_FIRST_PRESENT=1 "$game" --offline --save "$out/start.db" >>"$out/start.game"
    firstPresent "${videoEnv[@]}" "$bare" >>"$out/start.bare"
    firstPresent "${videoEnv[@]}" "$bare" --layout "$out/menu.first.layout" >>"$out/start.menu"
    cp "$out/returning.db" "$out/start.db"
    firstPresent --tap "${videoEnv[@]}" TINYTILL_EXIT_AFTER_FIRST_TAP=Canvas/MainMenu/PlayButton \
      "$game" --offline --save "$out/start.db" >>"$out/start.tap"
  done
  gw=$(cut -d' ' -f1 "$out/start.game" | median) bw=$(cut -d' ' -f1 "$out/start.bare" | median)
  mw=$(cut -d' ' -f1 "$out/start.menu" | median)
  gc=$(cut -d' ' -f2 "$out/start.game" | median) mc=$(cut -d' ' -f2 "$out/start.menu" | median)
  gr=$(cut -d' ' -f3 "$out/start.game" | median) mr=$(cut -d' ' -f3 "$out/start.menu" | median)
  label="x11, OpenGL (Mesa llvmpipe)"
  [[ $video == x11sw ]] && label="x11, SDL software renderer"
  echo "| $label | $gw | $bw | $mw | $(ratio "$gw" "$mw") | $gc | $mc | $(mb "$gr") | $(mb "$mr") |" >>"$table"
  tw=$(cut -d' ' -f1 "$out/start.tap" | median) tc=$(cut -d' ' -f2 "$out/start.tap" | median)
  ta=$(cut -d' ' -f4 "$out/start.tap" | median) tp=$(cut -d' ' -f5 "$out/start.tap" | median)
  tapRows+=("| $label | $tw | $tp | $ta | $mw | $(ratio "$tw" "$mw") | $tc |")
  unset -n videoEnv
done
{
  echo
  echo "## Start-up: exec to the first frame that takes a tap (median of $reps, interleaved with the above)"
  echo
  echo "Runs of their own: each turn of the window taps the main menu's Play button (TINYTILL_EXIT_AFTER_FIRST_TAP) from the first turn it is there; \"takes a tap\" is the end of the frame before the turn whose tap the game acted on (the screens' stack changed), \"after its first present\" how long after the same run's first present that was, \"acted on\" the end of the turn that took the tap, its picture presented. The floor is the bare program's first present of the same first frame."
  echo
  echo "| video | takes a tap ms | after its first present ms | tap acted on ms | bare, menu ms | takes a tap / bare, menu | tinytill CPU ms to the tap |"
  echo "| --- | --- | --- | --- | --- | --- | --- |"
  printf '%s\n' "${tapRows[@]}"
} >>"$table"
fi

# --- CPU per frame on four screens, beside the bare program drawing the same primitives.
# frame_cost writes down every frame it draws (not measured) and the bare program draws the
# same frames in the same order: the till's customer is turned while she walks in and upright
# once she stands, and a single frame for all would measure the two unlike.
frameArgs() {
  case $1 in
    checkout) echo "--frames 270" ;;      # the customer walks in, then the melon rides the belt
    shopping) echo "--frames 26 --warmup 1" ;;  # the copy's flight to the cart
    *) echo "--frames 300" ;;
  esac
}
if want frames; then
{
  echo
  echo "## CPU per frame (median of $frameReps runs each, interleaved; process CPU, all threads; the floor draws the game's own frames in turn)"
  echo
  echo "| video | screen | shapes / texts / glyphs | tinytill ms | bare ms | ratio (target <= 1.3) | tinytill step ms | tinytill peak MB | bare peak MB | difference MB |"
  echo "| --- | --- | --- | --- | --- | --- | --- | --- | --- | --- |"
} >>"$table"
for video in x11 x11sw; do
  declare -n videoEnv=$video
  for screen in menu levels checkout shopping; do
    : >"$out/frame.game" && : >"$out/frame.bare"
    for rep in $(seq "$frameReps"); do
      # shellcheck disable=SC2046
      "${videoEnv[@]}" "$cost" "$screens/$screen.tts" $(frameArgs $screen) --save "$out/frame.db" \
        --layout "$out/$screen.$rep.layout" >>"$out/frame.game"
      # shellcheck disable=SC2046
      "${videoEnv[@]}" "$bare" --layout "$out/$screen.$rep.layout" $(frameArgs $screen) >>"$out/frame.bare"
    done
    gc=$(field cpu_us <"$out/frame.game" | median) bc=$(field cpu_us <"$out/frame.bare" | median)
    gs=$(field step_us <"$out/frame.game" | median)
    gr=$(field maxrss_kb <"$out/frame.game" | median) br=$(field maxrss_kb <"$out/frame.bare" | median)
    counts="$(head -1 "$out/frame.bare" | field shapes) / $(head -1 "$out/frame.bare" | field texts) / $(head -1 "$out/frame.bare" | field glyphs)"
    echo "| ${video/x11sw/x11 software} | $screen | $counts | $(ms "$gc") | $(ms "$bc") | $(ratio "$gc" "$bc") | $(ms "$gs") | $(mb "$gr") | $(mb "$br") | $(mb $((${gr%.*} - ${br%.*}))) |" >>"$table"
  done
  unset -n videoEnv
done
fi

# --- Instructions per frame (callgrind counts only the measured frames; stable when noisy).
if want instructions; then
  totals() { cat "$out/$1".callgrind.* | sed -n 's/^totals: //p' | awk '{s += $1} END {print s}'; }
  {
    echo
    echo "## Instructions per frame (callgrind, Xvfb, SDL_RENDER_DRIVER=software, SDL_FRAMEBUFFER_ACCELERATION=0; the same frames as above)"
    echo
    echo "| screen | frames | tinytill M instr/frame | bare M instr/frame | ratio (target <= 1.3) |"
    echo "| --- | --- | --- | --- | --- |"
  } >>"$table"
  cg=(valgrind --tool=callgrind --instr-atstart=no)
  for screen in menu levels checkout shopping; do
    frames=$(frameArgs $screen | awk '{print $2}')
    # shellcheck disable=SC2046
    "${x11[@]}" SDL_RENDER_DRIVER=software SDL_FRAMEBUFFER_ACCELERATION=0 "${cg[@]}" \
      --callgrind-out-file="$out/$screen.game.callgrind.%p" "$cost" "$screens/$screen.tts" \
      $(frameArgs $screen) --save "$out/frame.db" --layout "$out/$screen.cg.layout" \
      >/dev/null 2>>"$out/callgrind.log"
    # shellcheck disable=SC2046
    "${x11[@]}" SDL_RENDER_DRIVER=software SDL_FRAMEBUFFER_ACCELERATION=0 "${cg[@]}" \
      --callgrind-out-file="$out/$screen.bare.callgrind.%p" "$bare" \
      --layout "$out/$screen.cg.layout" $(frameArgs $screen) >/dev/null 2>>"$out/callgrind.log"
    gi=$(totals $screen.game) bi=$(totals $screen.bare)
    echo "| $screen | $frames | $(awk -v i="$gi" -v f="$frames" 'BEGIN {printf "%.1f", i / f / 1e6}') | $(awk -v i="$bi" -v f="$frames" 'BEGIN {printf "%.1f", i / f / 1e6}') | $(ratio "$gi" "$bi") |" >>"$table"
  done
fi

if want robot; then
# --- Headless: the robot plays levels as fast as the machine allows. The CPU is the whole
# process's from exec to exit (start-up included), the game seconds are the frames played / 60.
{
  echo
  echo "## Headless robot, start-up included (median of the runs counted in the table)"
  echo
  echo "| run | runs | CPU ms | frames | game seconds per CPU second (target >= 10000) | levels per CPU second | CPU us per frame | peak MB |"
  echo "| --- | --- | --- | --- | --- | --- | --- | --- |"
} >>"$table"
# One untimed run with a dump counts the frames (the robot is deterministic).
for run in "1 1-10 10 $reps" "2 1-5 5 $reps" "1 1-60 60 5" "2 1-60 60 5"; do
  read -r category levels count runs <<<"$run"
  : >"$out/robot"
  for _ in $(seq "$runs"); do
    timed "$game" --headless --offline --demo --category "$category" --levels "$levels" \
      --save "$out/robot.db" --fresh-save >>"$out/robot"
  done
  "$game" --headless --offline --demo --category "$category" --levels "$levels" \
    --save "$out/robot.db" --fresh-save --dump "$out/robot.json" >/dev/null
  frames=$(sed -n 's/^  "frame": \([0-9]*\),$/\1/p' "$out/robot.json")
  c=$(cut -d' ' -f2 "$out/robot" | median) r=$(cut -d' ' -f3 "$out/robot" | median)
  echo "| --category $category --levels $levels | $runs | $c | $frames | $(awk -v f="$frames" -v c="$c" 'BEGIN {printf "%.0f", f / 60 / (c / 1000)}') | $(awk -v n="$count" -v c="$c" 'BEGIN {printf "%.0f", n / (c / 1000)}') | $(awk -v f="$frames" -v c="$c" 'BEGIN {printf "%.1f", c * 1000 / f}') | $(mb "$r") |" >>"$table"
done
fi

if want idle; then
# --- Idle: CPU share of the window left alone on a still screen, under Xvfb, every thread.
{
  echo
  echo "## Idle window over $idleSeconds s (Xvfb, OpenGL; target < 1 % of one core)"
  echo
  echo "| screen | CPU % of one core |"
  echo "| --- | --- |"
} >>"$table"
ticks=$(getconf CLK_TCK)
cpuTicks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
for screen in menu scenario levels; do
  "${x11[@]}" "$game" --offline --save "$out/idle.db" --fresh-save --script "$screens/$screen.tts" \
    >/dev/null 2>>"$out/runs.log" &
  pid=$!
  # The script plays at 1/60 s a frame in the window, then the game goes on alone; the
  # screen's opening pulse rests after a few beats.
  sleep 12
  t0=$(cpuTicks $pid)
  sleep "$idleSeconds"
  t1=$(cpuTicks $pid)
  kill $pid
  wait $pid || true
  echo "| $screen | $(awk -v d=$((t1 - t0)) -v t="$ticks" -v s="$idleSeconds" 'BEGIN {printf "%.2f", 100 * d / t / s}') |" >>"$table"
done
fi

# --- Memory over a long session: 60 till and 60 shop levels in the window, beside the bare
# program's peak drawing the busiest screen (the level list) in the same window.
if want soak; then
  # The floor holds one frame of the level list, as a program showing it would.
  "${dummy[@]}" "$cost" "$screens/levels.tts" --frames 1 --warmup 0 --save "$out/frame.db" \
    --layout "$out/soak.levels.layout" >/dev/null
  {
    echo
    echo "## Windowed session: 120 robot levels, every 60th frame presented (peak RSS; target <= bare + 25 MB)"
    echo
    echo "| video | tinytill RSS at till level 1 / 30 / 60, shop level 60, MB | tinytill peak MB | bare, level list peak MB | difference MB |"
    echo "| --- | --- | --- | --- | --- |"
  } >>"$table"
  for video in x11sw x11; do
    declare -n videoEnv=$video
    "${videoEnv[@]}" "$soak" --save "$out/soak.db" --present-every 60 >"$out/soak.$video.txt" 2>>"$out/runs.log" || true
    "${videoEnv[@]}" "$bare" --layout "$out/soak.levels.layout" --frames 30 >"$out/soak.bare.txt"
    at() { sed -n "s/^category=$1 level=$2 rss_kb=\([0-9]*\).*$/\1/p" "$out/soak.$video.txt"; }
    gp=$(sed -n 's/^levels=120 .*maxrss_kb=\([0-9]*\)$/\1/p' "$out/soak.$video.txt")
    bp=$(field maxrss_kb <"$out/soak.bare.txt")
    label="x11, OpenGL"
    [[ $video == x11sw ]] && label="x11, software"
    echo "| $label | $(mb "$(at 1 1)") / $(mb "$(at 1 30)") / $(mb "$(at 1 60)"), $(mb "$(at 2 60)") | $(mb "${gp:-0}") | $(mb "$bp") | $(mb $((${gp:-0} - bp))) |" >>"$table"
    unset -n videoEnv
  done
fi

# Only a whole run stands for the build; a run of some sections stays in $out.
[[ -z ${SECTIONS:-} ]] && cp "$table" "$root/bench/results.md"
cat "$table"
