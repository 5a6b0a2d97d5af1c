#!/usr/bin/env bash
# The voice's figures, run by hand (never in CI): the bank's size by clip group, the time to
# decode one clip, start-up with the voice and without it beside the bare program, the
# loudness of the clips beside the music, and what an independent recogniser hears in the
# price clips. docs/performance.md says what each figure means. Prints a markdown report and
# writes it to bench/voice/results.md.
#
#   bash bench/voice/run.sh
#   SECTIONS="size loudness" bash bench/voice/run.sh
#
# Settings (environment): SECTIONS (of "size decode start loudness hearing"; all of them),
# REPS (start-up runs of each program, 10), ROUNDS (decoding rounds per clip, 9),
# BENCH_DISPLAY (the Xvfb display to start, :91), BUILD (build/bench).
# Needs xvfb, opus-tools, sox, pocketsphinx and pocketsphinx-en-us (scripts/setup.sh with
# TINYTILL_WITH_TOOLS=1), and the synthesiser to make the bank.
set -euo pipefail

root=$(cd "$(dirname "$0")/../.." && pwd)
build=${BUILD:-$root/build/bench}
reps=${REPS:-10}
rounds=${ROUNDS:-9}
display=${BENCH_DISPLAY:-:91}
out=$build/voice-bench-out
sections=" ${SECTIONS:-size decode start loudness hearing} "
want() { [[ $sections == *" $1 "* ]]; }
rm -rf "$out" && mkdir -p "$out"

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTINYTILL_BENCH=ON >/dev/null
ninja -C "$build" tinytill bare_frame frame_cost voice_decode render_music voice_bank_en >/dev/null
banks=$build/data/voice
[[ -s $banks/en.bank ]] || { echo "voice bench: no bank was made (is festival installed?)" >&2; exit 1; }
game=$build/tinytill

median() { sort -g | awk '{v[NR] = $1} END {print NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }
field() { sed -n "s/.*\\b$1=\\([^ ]*\\).*/\\1/p"; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN {printf "%.2f", (b > 0 ? a / b : 0)}'; }
kb() { awk -v b="$1" 'BEGIN {printf "%.1f", b / 1024}'; }

# Each clip of the bank as its own .opus file.
mkdir -p "$out/clips"
python3 - "$banks" "$out/clips" <<'PY'
import sys
bank = open(f"{sys.argv[1]}/en.bank", "rb").read()
for line in open(f"{sys.argv[1]}/en.index", encoding="utf-8"):
    if line.startswith("#") or not line.strip():
        continue
    key, offset, size, _ = line.rstrip("\n").split("\t", 3)
    open(f"{sys.argv[2]}/{key}.opus", "wb").write(bank[int(offset):int(offset) + int(size)])
PY

report=$out/results.md
{
  echo "# The voice's figures, $(date -u +%Y-%m-%d) on $(nproc) cores"
  echo
  echo "Bank: $(grep -vc '^#' "$banks/en.index") clips, $(sed -n 's/.*"format": "\(.*\)".*/\1/p' "$banks/en.manifest.json")."
} >"$report"

if want size; then
  {
    echo
    echo "## Bank size by clip group (bytes of the encoded clips, en.bank)"
    echo
    echo "| group | clips | seconds | KB | target |"
    echo "| --- | --- | --- | --- | --- |"
  } >>"$report"
  python3 - "$banks" >>"$report" <<'PY'
import json, sys
m = json.load(open(f"{sys.argv[1]}/en.manifest.json"))
groups = {}
def group(key):
    if key.startswith("num.") or key.startswith("word."): return "number atoms (num.*, word.*)"
    if key.startswith("price."): return "whole prices 1-99 (price.*)"
    if key.startswith("item."): return "products (item.*)"
    return "prompts, keys, praise, level end"
for c in m["clips"]:
    g = groups.setdefault(group(c["key"]), [0, 0.0, 0])
    g[0] += 1; g[1] += c["seconds"]; g[2] += c["bytes"]
order = ["number atoms (num.*, word.*)", "prompts, keys, praise, level end", "products (item.*)",
         "whole prices 1-99 (price.*)"]
for name in order:
    n, s, b = groups.get(name, [0, 0, 0])
    print(f"| {name} | {n} | {s:.1f} | {b / 1024:.1f} | |")
small = sum(groups[g][2] for g in order[:3] if g in groups)
smallN = sum(groups[g][0] for g in order[:3] if g in groups)
total = sum(g[2] for g in groups.values())
print(f"| all but the whole prices | {smallN} | | {small / 1024:.1f} | <= 120 |")
print(f"| the whole bank | {sum(g[0] for g in groups.values())} | {sum(g[1] for g in groups.values()):.1f} | {total / 1024:.1f} | <= 350 |")
PY
  echo >>"$report"
  echo "The index is $(kb "$(stat -c %s "$banks/en.index")") KB of text; the manifest ($(kb "$(stat -c %s "$banks/en.manifest.json")") KB) is not shipped to be read by the game." >>"$report"
fi

if want decode; then
  line=$("$build/voice_decode" "$banks" "$rounds")
  {
    echo
    echo "## Decoding a clip (SDL2_mixer, Ogg Opus to the device's 22050 Hz mono, dummy sound driver)"
    echo
    echo "Each clip decoded from its bytes $rounds times as the voice channel does on a clip's first play (Mix_LoadWAV_RW on SDL_RWFromConstMem); the figure per clip is its median, then over the clips."
    echo
    echo '```'
    echo "$line"
    echo '```'
    echo
    echo "Target: one clip <= 5 ms."
  } >>"$report"
fi

if want start; then
  if [[ -e /tmp/.X11-unix/X${display#:} ]]; then
    echo "voice bench: display $display is taken; set BENCH_DISPLAY to a free one" >&2
    exit 1
  fi
  Xvfb "$display" -screen 0 1920x1080x24 -nolisten tcp >"$out/xvfb.log" 2>&1 &
  xvfbPid=$!
  # The bank is put aside for the runs without a voice; it always comes back.
  trap 'kill $xvfbPid 2>/dev/null || true; [[ -d $banks.aside ]] && mv "$banks.aside" "$banks"' EXIT
  for _ in $(seq 50); do [[ -e /tmp/.X11-unix/X${display#:} ]] && break; sleep 0.1; done
  export TINYTILL_DATA=$root/data SDL_AUDIODRIVER=dummy
  # A returning player, as in bench/run.sh: the consent answered, the main menu the first
  # picture; and the bare program drawing the primitives of that same first frame.
  "$game" --headless --offline --save "$out/returning.db" --fresh-save \
    --script "$root/bench/screens/menu.tts" >/dev/null
  sqlite3 "$out/returning.db" "INSERT OR REPLACE INTO settings VALUES ('ConsentValue', 2)"
  cp "$out/returning.db" "$out/first.db"
  env -u DISPLAY SDL_VIDEODRIVER=dummy "$build/frame_cost" "$root/bench/screens/start.tts" \
    --frames 0 --keep-save --save "$out/first.db" --layout "$out/menu.first.layout" >/dev/null
  x11=(env DISPLAY="$display" SDL_AUDIODRIVER=dummy)
  firstPresent() {
    local t0 line
    t0=$(date +%s%N)
    line=$("$@" 2>>"$out/runs.log" | grep first_present_unix_ns || true)
    [[ -n $line ]] || { echo "0 0"; return; }
    awk -v t0="$t0" -v n="$(field first_present_unix_ns <<<"$line")" \
      -v c="$(field cpu_us <<<"$line")" 'BEGIN {printf "%.1f %.0f\n", (n - t0) / 1e6, c / 1000}'
  }
  : >"$out/start.voice" && : >"$out/start.silent" && : >"$out/start.bare"
  for _ in $(seq "$reps"); do
    cp "$out/returning.db" "$out/start.db"
    firstPresent "${x11[@]}" TINYTILL_EXIT_AFTER_FIRST_PRESENT=1 "$game" --offline \
      --save "$out/start.db" >>"$out/start.voice"
    mv "$banks" "$banks.aside"
    cp "$out/returning.db" "$out/start.db"
    firstPresent "${x11[@]}" TINYTILL_EXIT_AFTER_FIRST_PRESENT=1 "$game" --offline \
      --save "$out/start.db" >>"$out/start.silent"
    mv "$banks.aside" "$banks"
    firstPresent "${x11[@]}" "$build/bare_frame" --layout "$out/menu.first.layout" >>"$out/start.bare"
  done
  vw=$(cut -d' ' -f1 "$out/start.voice" | median) sw=$(cut -d' ' -f1 "$out/start.silent" | median)
  bw=$(cut -d' ' -f1 "$out/start.bare" | median)
  vc=$(cut -d' ' -f2 "$out/start.voice" | median) sc=$(cut -d' ' -f2 "$out/start.silent" | median)
  {
    echo
    echo "## Start-up: exec to the first present (median of $reps, interleaved; Xvfb, OpenGL)"
    echo
    echo "The game with its bank read at start, the same game with the bank put aside (one log line, no voice), and the bare program drawing the game's first frame, as bench/run.sh measures them; SDL's dummy sound driver, so the mixer opens and the bank is read."
    echo
    echo "| run | ms | CPU ms | ratio to bare, menu (target <= 1.3) |"
    echo "| --- | --- | --- | --- |"
    echo "| tinytill with the voice | $vw | $vc | $(ratio "$vw" "$bw") |"
    echo "| tinytill without the voice | $sw | $sc | $(ratio "$sw" "$bw") |"
    echo "| bare, menu | $bw | | 1.00 |"
    echo
    echo "With the voice / without: $(ratio "$vw" "$sw")."
  } >>"$report"
fi

if want loudness; then
  "$build/render_music" "$out"
  mkdir -p "$out/wav"
  for f in "$out"/clips/*.opus; do opusdec --quiet "$f" "$out/wav/$(basename "$f" .opus).wav"; done
  # Every clip's peak and RMS; the clips joined, for the speech's RMS as heard over a session.
  for f in "$out"/wav/*.wav; do
    sox "$f" -n stats 2>&1 | awk -v k="$(basename "$f" .wav)" \
      '/^Pk lev dB/ {p = $4} /^RMS lev dB/ {r = $4} END {print k, p, r}'
  done >"$out/levels.txt"
  sox "$out"/wav/*.wav "$out/speech.wav"
  # Clipping: decoded samples at full scale.
  clipped=$(python3 - "$out"/wav/*.wav <<'PY'
import array, sys, wave
count = 0
for path in sys.argv[1:]:
    with wave.open(path) as w:
        samples = array.array("h", w.readframes(w.getnframes()))
    count += sum(1 for s in samples if s >= 32767 or s <= -32768)
print(count)
PY
)
  speechRms=$(sox "$out/speech.wav" -n stats 2>&1 | awk '/^RMS lev dB/ {print $4}')
  # The music as the game plays it: the music source's volume (0.3, SoundManager) on the clip.
  musicRows=()
  for tune in mainMenuBGM gamePlayBGM; do
    rms=$(sox "$out/$tune.wav" -n stats 2>&1 | awk '/^RMS lev dB/ {print $4}')
    heard=$(sox -v 0.3 "$out/$tune.wav" -n stats 2>&1 | awk '/^RMS lev dB/ {print $4}')
    above() { awk -v s="$speechRms" -v m="$1" -v v="$2" 'BEGIN {printf "%.1f", s + 20 * log(v) / log(10) - m}'; }
    musicRows+=("| $tune | $rms | $(above "$rms" 1) | $heard | $(above "$heard" 1) | $(above "$heard" 0.5) |")
  done
  {
    echo
    echo "## Loudness (sox stats on the decoded clips, 48 kHz; the music rendered by the game's own synthesiser)"
    echo
    sort -k2 -g "$out/levels.txt" | awk 'NR == 1 {lo = $2; lk = $1} {hi = $2; hk = $1; r[NR] = $3} END {
      printf "Peaks: from %s dBFS (%s) to %s dBFS (%s), target -6 to -1.\n", lo, lk, hi, hk}'
    echo "Decoded samples at full scale (clipped): $clipped."
    echo "Speech RMS, all clips joined (the short pauses inside and around each clip included): $speechRms dBFS."
    echo
    echo "| music | RMS of the clip dBFS | speech clips above it dB | RMS as played (music source volume 0.3) dBFS | speech at voice volume 1 above it dB | speech at voice volume 0.5 above it dB |"
    echo "| --- | --- | --- | --- | --- | --- |"
    printf '%s\n' "${musicRows[@]}"
    echo
    echo "Target: about 8 dB above the music."
    echo "While the voice speaks the music is ducked a further $(awk 'BEGIN {printf "%.1f", -20 * log(0.35) / log(10)}') dB (VoiceChannel::kDuckedGain)."
  } >>"$report"
fi

if want hearing; then
  # The numbers 0 to 999 in words, optionally followed by dollar or dollars.
  cat >"$out/numbers.gram" <<'EOF'
#JSGF V1.0;
grammar numbers;
<unit> = one | two | three | four | five | six | seven | eight | nine;
<teen> = ten | eleven | twelve | thirteen | fourteen | fifteen | sixteen | seventeen | eighteen | nineteen;
<tens> = twenty | thirty | forty | fifty | sixty | seventy | eighty | ninety;
<below100> = <unit> | <teen> | <tens> [<unit>];
<number> = zero | <below100> | <unit> hundred [[and] <below100>];
public <price> = <number> [dollar | dollars];
EOF
  right=0 total=0 wrong=()
  for n in $(seq 1 99); do
    opusdec --quiet --rate 16000 "$out/clips/price.$n.opus" "$out/p.wav"
    sox "$out/p.wav" -r 16000 -c 1 -b 16 "$out/p16.wav"
    heard=$(pocketsphinx_continuous -infile "$out/p16.wav" -jsgf "$out/numbers.gram" \
      -logfn /dev/null 2>/dev/null | tail -n 1)
    want=$(grep -P "^price\\.$n\\t" "$banks/en.index" | cut -f4 | tr '-' ' ')
    total=$((total + 1))
    # The number is what counts; "dollar" and "dollars" are heard or not.
    if [[ "$(sed 's/ *dollars*$//' <<<"$heard")" == "$(sed 's/ *dollars*$//' <<<"$want")" ]]; then
      right=$((right + 1))
    else
      wrong+=("$n: \"$heard\"")
    fi
  done
  {
    echo
    echo "## Intelligibility (pocketsphinx_continuous, the en-us model, a JSGF grammar of 0-999 in words with an optional dollar/dollars)"
    echo
    echo "Each clip price.1 to price.99 decoded to 16 kHz and heard on its own; right when the number heard is the clip's (the word dollar(s) aside)."
    echo
    echo "Right: $right of $total ($(awk -v r=$right -v t=$total 'BEGIN {printf "%.0f", 100 * r / t}')%)."
    if ((${#wrong[@]})); then
      echo
      echo "Heard otherwise: $(printf '%s; ' "${wrong[@]}")"
    fi
  } >>"$report"
fi

cat "$report"
cp "$report" "$root/bench/voice/results.md"
