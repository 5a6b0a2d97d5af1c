#!/usr/bin/env bash
# The voice's figures, run by hand (never in CI): every language's bank size (English's by clip
# group), the time to decode one clip in each, how soon a keyed digit leaves the desktop's
# mixer, start-up with the voice and without it beside the bare program, the loudness of each
# language's clips beside the music, what an independent recogniser hears in the English price
# clips, and whether espeak-ng read every other language's words in that language.
# docs/performance.md says what each figure means. Prints a markdown report and writes it to
# bench/voice/results.md.
#
#   bash bench/voice/run.sh
#   SECTIONS="size loudness" bash bench/voice/run.sh
#
# Settings (environment): SECTIONS (of "size decode latency start loudness hearing phonemes";
# all of them), LANGS (the banks measured, all seven),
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
sections=" ${SECTIONS:-size decode latency start loudness hearing phonemes} "
langs=(${LANGS:-en es pt-BR fr hi ar zh-CN})
want() { [[ $sections == *" $1 "* ]]; }
rm -rf "$out" && mkdir -p "$out"

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTINYTILL_BENCH=ON >/dev/null
ninja -C "$build" tinytill bare_frame frame_cost voice_decode voice_latency render_music \
  "${langs[@]/#/voice_bank_}" >/dev/null
banks=$build/data/voice
for lang in "${langs[@]}"; do
  [[ -s $banks/$lang.bank ]] ||
    { echo "voice bench: no $lang bank was made (are festival and espeak-ng installed?)" >&2; exit 1; }
done
game=$build/tinytill

median() { sort -g | awk '{v[NR] = $1} END {print NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }
field() { sed -n "s/.*\\b$1=\\([^ ]*\\).*/\\1/p"; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN {printf "%.2f", (b > 0 ? a / b : 0)}'; }
kb() { awk -v b="$1" 'BEGIN {printf "%.1f", b / 1024}'; }

# Each clip of each bank as its own .opus file: clips/<lang>/<key>.opus.
for lang in "${langs[@]}"; do
  mkdir -p "$out/clips/$lang"
  python3 - "$banks" "$out/clips/$lang" "$lang" <<'PY'
import sys
bank = open(f"{sys.argv[1]}/{sys.argv[3]}.bank", "rb").read()
for line in open(f"{sys.argv[1]}/{sys.argv[3]}.index", encoding="utf-8"):
    if line.startswith("#") or not line.strip():
        continue
    key, offset, size, _ = line.rstrip("\n").split("\t", 3)
    open(f"{sys.argv[2]}/{key}.opus", "wb").write(bank[int(offset):int(offset) + int(size)])
PY
done

report=$out/results.md
{
  echo "# The voice's figures, $(date -u +%Y-%m-%d) on $(nproc) cores"
  echo
  for lang in "${langs[@]}"; do
    echo "- $lang bank: $(grep -vc '^#' "$banks/$lang.index") clips, $(sed -n 's/.*"format": "\(.*\)".*/\1/p' "$banks/$lang.manifest.json"), $(sed -n 's/.*"synthesiser": "\(.*\)".*/\1/p' "$banks/$lang.manifest.json" | sort -u | head -1)."
  done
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
  {
    echo
    echo "## Every language's bank (bytes of the files the game reads)"
    echo
    echo "| language | clips | seconds | whole prices 0-99 KB | bank KB | index KB | target |"
    echo "| --- | --- | --- | --- | --- | --- | --- |"
  } >>"$report"
  for lang in "${langs[@]}"; do
    python3 - "$banks" "$lang" >>"$report" <<'PY'
import json, os, sys
d, lang = sys.argv[1], sys.argv[2]
clips = json.load(open(f"{d}/{lang}.manifest.json"))["clips"]
prices = sum(c["bytes"] for c in clips if c["key"].startswith("price.") and int(c["key"][6:]) < 100)
print(f"| {lang} | {len(clips)} | {sum(c['seconds'] for c in clips):.1f} | {prices / 1024:.1f} "
      f"| {os.path.getsize(f'{d}/{lang}.bank') / 1024:.1f} | {os.path.getsize(f'{d}/{lang}.index') / 1024:.1f} | <= 350 |")
PY
  done
fi

if want decode; then
  {
    echo
    echo "## Decoding a clip (SDL2_mixer, Ogg Opus to the device's 22050 Hz mono, dummy sound driver)"
    echo
    echo "Each clip decoded from its bytes $rounds times as the voice channel does on a clip's first play (Mix_LoadWAV_RW on SDL_RWFromConstMem); the figure per clip is its median, then over the clips."
    echo
    echo '```'
    for lang in "${langs[@]}"; do
      echo "[$lang] $("$build/voice_decode" "$banks" "$rounds" 22050 "$lang" | tr '\n' ' ')"
    done
    echo '```'
    echo
    echo "Target: one clip <= 5 ms."
  } >>"$report"
fi

if want latency; then
  {
    echo
    echo "## A keyed digit on the desktop's audio path (SDL2_mixer, 22050 Hz mono, dummy sound driver)"
    echo
    echo "From the voice channel being handed a digit's clip (num.0 to num.9, decoded then, as on its first tap) to its first samples leaving the mixer, at a random moment within the mixer's buffer; $rounds rounds of the ten digits. The game's buffer is 512 samples; 1024 is what it used before. A real device's own queue after the mixer is not included."
    echo
    echo '```'
    for buffer in 1024 512; do
      echo "$("$build/voice_latency" "$banks" "$rounds" en "$buffer" | tr '\n' ' ')"
    done
    echo '```'
    echo
    echo "Target: the word starts in the frame of the tap or the next (within about 33 ms of the tap's frame starting at 60 frames a second)."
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
  for tune in mainMenuBGM gamePlayBGM; do
    sox "$out/$tune.wav" -n stats 2>&1 | awk '/^RMS lev dB/ {print $4}' >"$out/$tune.rms"
    sox -v 0.3 "$out/$tune.wav" -n stats 2>&1 | awk '/^RMS lev dB/ {print $4}' >"$out/$tune.heard"
  done
  menuRms=$(cat "$out/mainMenuBGM.rms") playRms=$(cat "$out/gamePlayBGM.rms")
  above() { awk -v s="$1" -v m="$2" -v v="${3:-1}" 'BEGIN {printf "%.1f", s + 20 * log(v) / log(10) - m}'; }
  rows=()
  for lang in "${langs[@]}"; do
    wav=$out/wav/$lang
    mkdir -p "$wav"
    for f in "$out/clips/$lang"/*.opus; do opusdec --quiet "$f" "$wav/$(basename "$f" .opus).wav"; done
    # Every clip's peak; the clips joined, for the speech's RMS as heard over a session.
    for f in "$wav"/*.wav; do
      sox "$f" -n stats 2>&1 | awk -v k="$(basename "$f" .wav)" '/^Pk lev dB/ {print k, $4}'
    done | sort -k2 -g >"$out/peaks.$lang"
    sox "$wav"/*.wav "$out/speech.$lang.wav"
    # Clipping: decoded samples at full scale.
    clipped=$(python3 - "$wav"/*.wav <<'PY'
import array, sys, wave
count = 0
for path in sys.argv[1:]:
    with wave.open(path) as w:
        samples = array.array("h", w.readframes(w.getnframes()))
    count += sum(1 for s in samples if s >= 32767 or s <= -32768)
print(count)
PY
)
    rms=$(sox "$out/speech.$lang.wav" -n stats 2>&1 | awk '/^RMS lev dB/ {print $4}')
    [[ $lang == en ]] && enRms=$rms
    lo=$(head -1 "$out/peaks.$lang") hi=$(tail -1 "$out/peaks.$lang")
    rows+=("| $lang | ${lo#* } (${lo% *}) | ${hi#* } (${hi% *}) | $clipped | $rms | $(above "$rms" "$menuRms") | $(above "$rms" "$playRms") |")
  done
  {
    echo
    echo "## Loudness (sox stats on the decoded clips, 48 kHz; the music rendered by the game's own synthesiser)"
    echo
    echo "Speech RMS: all of a language's clips joined (the short pauses inside and around each clip included). Music: mainMenuBGM $menuRms dBFS, gamePlayBGM $playRms dBFS, each clip whole."
    echo
    echo "| language | lowest peak dBFS | highest peak dBFS | samples at full scale | speech RMS dBFS | above mainMenuBGM dB | above gamePlayBGM dB |"
    echo "| --- | --- | --- | --- | --- | --- | --- |"
    printf '%s\n' "${rows[@]}"
    echo
    echo "Targets: peaks -6 to -1 dBFS, none clipped; speech about 8 dB above the music."
    if [[ -n ${enRms:-} ]]; then
      echo
      echo "As played (the music source at volume 0.3, SoundManager), English speech at voice volume 1 is $(above "$enRms" "$(cat "$out/mainMenuBGM.heard")") dB above mainMenuBGM and $(above "$enRms" "$(cat "$out/gamePlayBGM.heard")") dB above gamePlayBGM; at voice volume 0.5, $(above "$enRms" "$(cat "$out/mainMenuBGM.heard")" 0.5) and $(above "$enRms" "$(cat "$out/gamePlayBGM.heard")" 0.5) dB."
    fi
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
    opusdec --quiet --rate 16000 "$out/clips/en/price.$n.opus" "$out/p.wav"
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

if want phonemes; then
  # espeak-ng says "(en)" or another language's code in its phonemes where it could not read a
  # word in the voice's own language (a letter it does not know, a word it spells out).
  rows=()
  for lang in "${langs[@]}"; do
    [[ $lang == en ]] && continue
    voice=$(sed -n 's/.*"voice": "\(.*\)".*/\1/p' "$banks/$lang.manifest.json" | head -1)
    read -r total switched names < <(python3 - "$banks/$lang.index" "$voice" <<'PY'
import re, subprocess, sys
index, voice = sys.argv[1], sys.argv[2]
total, switched = 0, []
for line in open(index, encoding="utf-8"):
    if line.startswith("#") or not line.strip():
        continue
    key, _, _, words = line.rstrip("\n").split("\t", 3)
    out = subprocess.run(["espeak-ng", "-q", "-x", "-v", voice, words], capture_output=True,
                         text=True).stdout
    total += 1
    if re.search(r"\([a-z]{2,3}(-[a-z]+)?\)", out):
        switched.append(key)
print(total, len(switched), ",".join(switched[:8]) or "-")
PY
)
    example=$(espeak-ng -q -x -v "$voice" "$(grep -P '^price\.45\t' "$banks/$lang.index" | cut -f4)" | tr -s ' ' | head -c 80)
    rows+=("| $lang | $voice | $total | $switched | $names | \`$example\` |")
  done
  {
    echo
    echo "## The other languages' words as espeak-ng reads them (its phonemes, espeak-ng -x)"
    echo
    echo "No recogniser for these languages is packaged in Debian; instead every clip's words are given to espeak-ng again and its phonemes searched for a switch to another language's rules, which is where it reads a word it does not know as English (or spells it out)."
    echo
    echo "| language | voice | clips | read with another language's rules | which | price.45 in phonemes |"
    echo "| --- | --- | --- | --- | --- | --- |"
    printf '%s\n' "${rows[@]}"
  } >>"$report"
fi

cat "$report"
cp "$report" "$root/bench/voice/results.md"
