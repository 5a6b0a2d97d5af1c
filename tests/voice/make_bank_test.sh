#!/usr/bin/env bash
# The voice bank tool without the synthesiser: every clip of a small clips.tsv has a recording,
# so the bank is made from them. The index and the bank agree, the manifest says each clip was
# recorded, a second build takes the bank from the cache, a changed recording makes a new
# bank, and a clips.tsv with a key twice is refused with a line.
#
#   make_bank_test.sh WORK_DIR       exit 0 passed, 1 failed, 77 skipped (no sox or opus-tools)
set -uo pipefail
work="$1"
tool="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)/tools/voice/make_bank.py"
for program in python3 sox soxi opusenc opusdec; do
  command -v "$program" >/dev/null || { echo "SKIP: no $program"; exit 77; }
done
fail() {
  echo "FAIL: $*"
  exit 1
}
rm -rf "$work" && mkdir -p "$work/recorded" || exit 1
printf '# two clips\nnum.1\tone\nprompt.add\tPress add\n' >"$work/clips.tsv"
# A quiet one and a loud one, each with silence around it, as a microphone gives them.
sox -n -r 44100 -c 2 -b 16 "$work/recorded/num.1.wav" synth 0.4 sine 300 gain -20 pad 0.3 0.4
sox -n -r 16000 -c 1 -b 16 "$work/recorded/prompt.add.flac" synth 0.6 sine 500 gain -1 pad 0.2 0.2

make() { python3 "$tool" --lang xx --clips "$work/clips.tsv" --recorded "$work/recorded" \
  --out "$work/$1" --cache "$work/cache" 2>"$work/$1.err"; }

make out || { cat "$work/out.err"; fail "the tool failed"; }
grep -q "made the xx bank, 2 clips" "$work/out.err" || fail "no line saying the bank was made"
python3 - "$work/out" <<'PY' || fail "the bank does not agree with its index or manifest"
import json, subprocess, sys, os
out = sys.argv[1]
bank = open(f"{out}/xx.bank", "rb").read()
rows = [l.rstrip("\n").split("\t") for l in open(f"{out}/xx.index") if not l.startswith("#")]
assert [r[0] for r in rows] == ["num.1", "prompt.add"], rows
assert [r[3] for r in rows] == ["one", "Press add"], rows
end = 0
for key, offset, size, words in rows:
    offset, size = int(offset), int(size)
    assert offset == end, (key, offset, end)
    clip = bank[offset:offset + size]
    assert clip[:4] == b"OggS" and b"OpusHead" in clip[:64], key
    assert b"ENCODER" not in clip, f"{key}: the encoder's comments are still there"
    end = offset + size
    # Decoded: mono, trimmed, peaks levelled into -6..-1 dBFS whatever the recording's level.
    open(f"{out}/{key}.opus", "wb").write(clip)
    path = f"{out}/{key}.wav"
    subprocess.run(["opusdec", "--quiet", f"{out}/{key}.opus", path], check=True)
    stats = subprocess.run(["sox", path, "-n", "stats"], capture_output=True, text=True).stderr
    peak = float([l for l in stats.splitlines() if l.startswith("Pk lev dB")][0].split()[-1])
    length = float(subprocess.run(["soxi", "-D", path], capture_output=True, text=True).stdout)
    assert -6 <= peak <= -1, (key, peak)
    assert length < {"num.1": 0.6, "prompt.add": 0.8}[key], (key, length, "silence not trimmed")
    info = subprocess.run(["soxi", "-c", path], capture_output=True, text=True).stdout.strip()
    assert info == "1", (key, info)
assert end == len(bank)
manifest = json.load(open(f"{out}/xx.manifest.json"))
made = {c["key"]: c["made"] for c in manifest["clips"]}
assert made["num.1"]["source"] == "recorded" and made["num.1"]["file"] == "num.1.wav", made
assert made["prompt.add"]["file"] == "prompt.add.flac", made
assert all(not c.startswith("text2wave") for m in made.values() for c in m["commands"]), made
PY

make again || fail "the second build failed"
grep -q "made the" "$work/again.err" && fail "the second build made the bank again"
cmp -s "$work/out/xx.bank" "$work/again/xx.bank" || fail "the cached bank differs"

sox -n -r 16000 -c 1 -b 16 "$work/recorded/num.1.wav" synth 0.3 sine 700
make changed || fail "the build after a new recording failed"
grep -q "made the" "$work/changed.err" || fail "a new recording did not make a new bank"
cmp -s "$work/out/xx.bank" "$work/changed/xx.bank" && fail "a new recording left the bank as it was"
(($(ls "$work/cache" | wc -l) == 2)) || fail "expected two banks in the cache: $(ls "$work/cache")"

printf 'num.1\tone\nnum.1\tone again\n' >"$work/twice.tsv"
python3 "$tool" --lang xx --clips "$work/twice.tsv" --out "$work/twice" 2>"$work/twice.err" &&
  fail "a key twice was taken"
grep -q "num.1 twice" "$work/twice.err" || fail "no line for the key twice: $(cat "$work/twice.err")"
[[ -e "$work/twice/xx.bank" ]] && fail "a bank was written from a refused clips.tsv"
echo "voice bank tool: recordings, cache and refusals as expected"
