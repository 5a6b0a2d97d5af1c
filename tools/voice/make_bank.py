#!/usr/bin/env python3
"""Makes a language's voice bank: every clip of clips.tsv spoken, trimmed, levelled and
encoded as mono Ogg Opus, the clips one after another in <out>/<lang>.bank, with
<lang>.index (key TAB offset TAB size TAB words) and <lang>.manifest.json (every clip's words
and how it was made).

A clip is synthesised (English by Festival's text2wave, every other language by espeak-ng in
that language's voice) unless a recording of it lies in the recorded
folder as <key>.wav, <key>.flac or <key>.ogg: then that recording is used instead and goes
through the same trimming, levelling and encoding. Nothing in the game's code names a file.

The result is kept in a cache folder under the hash of everything it is made from (this
file, clips.tsv, the recordings and the versions of the programs used), so that several
builds on one machine make it once.

  make_bank.py --lang en --clips data/voice/en/clips.tsv --recorded data/voice/en/recorded \
               --out build/release/data/voice --cache build/voice-cache
"""

import argparse
import concurrent.futures
import hashlib
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
import zlib

# The synthesiser of each language: English has Festival's most natural voice; espeak-ng
# speaks the others. Debian main has no mbrola voices, so espeak-ng uses its own.
FESTIVAL_VOICE = "cmu_us_slt_arctic_hts"
ESPEAK_VOICES = {"es": "es", "pt-BR": "pt-br", "fr": "fr-fr", "hi": "hi", "ar": "ar",
                 "zh-CN": "cmn-latn-pinyin"}
# espeak-ng's words a minute: slower than its 175, for children who are learning the words, yet
# quick enough that its longest clip decodes within the 5 ms a frame can spare.
ESPEAK_SPEED = "155"
# The clips are encoded at this rate: speech has nothing above 12 kHz worth the bytes, and
# Opus works at 48 kHz inside whatever it is given.
RATE = 24000
# 12 kbit/s keeps Opus in its wideband speech mode; the whole English bank then stays
# inside its size budget.
BITRATE_KBPS = "12"
# espeak-ng's voices are plainer than Festival's and lose nothing heard at 10 kbit/s, which
# keeps the banks of the languages with longer words (Arabic, Chinese) near English's size.
ESPEAK_BITRATE_KBPS = "10"


def bitrate(lang):
    return ESPEAK_BITRATE_KBPS if synthesiser(lang) == "espeak-ng" else BITRATE_KBPS
# Opus's longest frame: the decoder's cost is mostly per frame, so 60 ms frames decode a clip
# in about 0.7 of the time 20 ms frames take (and a few bytes smaller); a bank has no use for
# the short frames' low latency.
FRAME_MS = "60"
# Speech is compressed before it is levelled, so that its loudness (RMS) stands well above the
# music's while its peaks stay where the peaks of the music are: an envelope that rises at once
# and falls over 0.2 s lifts the quiet syllables and holds down the loud ones (-40 dB in comes
# out at -12, -12 at -6, full scale at -4), without clipping. Falling over 0.1 s made the
# speech 0.6 dB louder but blurred "four" into "five" for the recogniser (94 of 99 prices
# heard right, against 97 now).
COMPAND = ["compand", "0,0.2", "-80,-80,-40,-12,-12,-6,0,-4", "0", "-90", "0"]
# espeak-ng's voices are made of sharp pulses, some 19 dB above their RMS, which the
# compressor alone cannot bring down: a limiter takes 6 dB off the pulses' tips.
LIMIT = ["gain", "-n", "-1", "gain", "-l", "6"]
# ... and their buzz above 7 kHz, which the codec would drop anyway, first: what is left has
# fewer sharp tips for the codec to bring back higher.
LOWPASS = ["lowpass", "7000"]
# The codec moves peaks a little (a pulse's tip may come back higher than it went in): a clip
# whose decoded peak passes this is levelled again, lower by as much, and encoded again.
DECODED_PEAK_LIMIT_DB = -1.5
# Peaks at -3 dBFS before encoding leave room for the codec's overshoot (decoded peaks stay
# under -1 dBFS), and no clip is louder than another by its peak alone.
PEAK_DB = "-3"
RECORDED_EXTENSIONS = (".wav", ".flac", ".ogg")
KEY_PATTERN = re.compile(r"^[a-z0-9_]+(\.[a-z0-9_]+)*$")


def say(text):
    print(f"voice bank: {text}", file=sys.stderr)


def read_clips(path, notes=None):
    """Returns [(key, words)] in file order; raises ValueError on a bad line. The lines that
    say how the language writes its words together ("#@join none", "#@glue و") go to `notes`,
    and from there into the index, where the game reads them with the words."""
    clips = []
    seen = set()
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            line = line.rstrip("\r\n")
            if line.startswith("#@") and notes is not None:
                notes.append(line)
            if not line.strip() or line.startswith("#"):
                continue
            parts = line.split("\t")
            if len(parts) != 2 or not parts[1].strip():
                raise ValueError(f"{path}:{number}: expected key<TAB>words")
            key, words = parts[0].strip(), parts[1].strip()
            if not KEY_PATTERN.match(key):
                raise ValueError(f"{path}:{number}: bad clip key {key!r}")
            if key in seen:
                raise ValueError(f"{path}:{number}: clip key {key} twice")
            seen.add(key)
            clips.append((key, words))
    if not clips:
        raise ValueError(f"{path}: no clips")
    return clips


def recorded_file(folder, key):
    if not folder:
        return None
    for ext in RECORDED_EXTENSIONS:
        path = os.path.join(folder, key + ext)
        if os.path.isfile(path):
            return path
    return None


def file_hash(path):
    h = hashlib.sha256()
    with open(path, "rb") as f:
        for block in iter(lambda: f.read(1 << 16), b""):
            h.update(block)
    return h.hexdigest()


def program_version(argv):
    try:
        out = subprocess.run(argv, capture_output=True, text=True, timeout=30)
        return (out.stdout + out.stderr).strip().splitlines()[0]
    except (OSError, IndexError, subprocess.SubprocessError):
        return "missing"


def synthesiser(lang):
    """The program that speaks `lang`: "text2wave" or "espeak-ng"; None for no known voice."""
    if lang == "en":
        return "text2wave"
    return "espeak-ng" if lang in ESPEAK_VOICES else None


def tool_versions(lang, need_synth):
    versions = {
        "sox": program_version(["sox", "--version"]),
        "opusenc": program_version(["opusenc", "--version"]),
    }
    if need_synth and synthesiser(lang) == "text2wave":
        versions["festival"] = program_version(["festival", "--version"])
    elif need_synth:
        versions["espeak-ng"] = program_version(["espeak-ng", "--version"])
    return versions


def ogg_crc(data):
    """The CRC-32 of an Ogg page (polynomial 0x04C11DB7, not reflected, no final xor)."""
    crc = 0
    for byte in data:
        crc ^= byte << 24
        for _ in range(8):
            crc = ((crc << 1) ^ 0x04C11DB7) if crc & 0x80000000 else crc << 1
            crc &= 0xFFFFFFFF
    return crc


def ogg_pages(data):
    """Splits an Ogg stream into its pages, checking each header."""
    pages = []
    at = 0
    while at < len(data):
        if data[at:at + 4] != b"OggS" or at + 27 > len(data):
            raise ValueError("not an Ogg stream")
        count = data[at + 26]
        lacing = data[at + 27:at + 27 + count]
        end = at + 27 + count + sum(lacing)
        if len(lacing) != count or end > len(data):
            raise ValueError("an Ogg page cut short")
        pages.append(bytearray(data[at:end]))
        at = end
    return pages


def without_comments(data):
    """The stream with its comment header cut to the encoder library's name alone: opusenc
    always writes its own name and options there, some 170 bytes a clip that nobody reads."""
    pages = ogg_pages(data)
    if len(pages) < 3 or pages[0][28:36] != b"OpusHead":
        raise ValueError("the encoder did not write an Ogg Opus stream")
    tags = pages[1]
    count = tags[26]
    body = bytes(tags[27 + count:])
    # The comment header must fill its page alone (one packet ending on it) to be replaced.
    if body[:8] != b"OpusTags" or tags[5] & 1 or tags[27 + count - 1] == 255:
        raise ValueError("unexpected comment header")
    vendor_length = int.from_bytes(body[8:12], "little")
    vendor = body[12:12 + vendor_length]
    packet = b"OpusTags" + len(vendor).to_bytes(4, "little") + vendor + (0).to_bytes(4, "little")
    if len(packet) >= 255:
        raise ValueError("unexpected comment header")
    page = bytearray(tags[:26]) + bytes([1, len(packet)]) + packet
    page[22:26] = b"\0\0\0\0"
    page[22:26] = ogg_crc(page).to_bytes(4, "little")
    return bytes(pages[0]) + bytes(page) + b"".join(bytes(p) for p in pages[2:])


def clip_commands(lang, source, words_file, raw, level, opus, serial, peak_db=PEAK_DB):
    """The commands that make one clip, as lists (also written to the manifest)."""
    commands = []
    if source is None and synthesiser(lang) == "text2wave":
        commands.append(["text2wave", "-eval", f"(voice_{FESTIVAL_VOICE})", "-o", raw, words_file])
        sox_in = raw
    elif source is None:
        commands.append(["espeak-ng", "-v", ESPEAK_VOICES[lang], "-s", ESPEAK_SPEED, "-w", raw,
                         "-f", words_file])
        sox_in = raw
    else:
        sox_in = source
    # Mono, the bank's rate; a gentle high-pass takes off rumble and the synthesiser's DC
    # offset; silence trimmed at both ends (reverse, trim, reverse); compressed (COMPAND); then
    # a short pad so that the first sound is not clipped by a fade; peaks levelled to PEAK_DB.
    # -R: sox's dither draws from a fixed seed, so the same inputs give the same samples.
    commands.append([
        "sox", "-R", sox_in, "-r", str(RATE), "-c", "1", "-b", "16", level,
        "highpass", "70", *(LOWPASS if source is None and synthesiser(lang) == "espeak-ng" else []),
        "silence", "1", "0.02", "-45d", "reverse", "silence", "1", "0.02", "-45d", "reverse",
        *COMPAND, *(LIMIT if source is None and synthesiser(lang) == "espeak-ng" else []),
        "pad", "0.02", "0.06", "gain", "-n", str(peak_db),
    ])
    commands.append([
        "opusenc", "--quiet", "--bitrate", bitrate(lang), "--comp", "10", "--framesize", FRAME_MS,
        "--serial", str(serial), "--padding", "0", "--discard-comments", level, opus,
    ])
    return commands


def run_all(key, commands):
    for argv in commands:
        done = subprocess.run(argv, capture_output=True, text=True)
        if done.returncode != 0:
            raise RuntimeError(f"{key}: {' '.join(argv[:1])} failed: {done.stderr.strip()[:300]}")


def decoded_peak_db(opus, wav):
    """The peak of the clip as a player decodes it, in dBFS."""
    run_all(os.path.basename(opus), [["opusdec", "--quiet", "--rate", "48000", opus, wav]])
    stats = subprocess.run(["sox", wav, "-n", "stats"], capture_output=True, text=True).stderr
    for line in stats.splitlines():
        if line.startswith("Pk lev dB"):
            return float(line.split()[-1])
    raise RuntimeError(f"{opus}: sox gave no peak")


def make_clip(lang, index, key, words, recorded, work):
    """Runs the commands of one clip; returns its manifest entry and its encoded bytes."""
    folder = os.path.join(work, f"{index:04d}")
    os.makedirs(folder)
    words_file = os.path.join(folder, "words.txt")
    with open(words_file, "w", encoding="utf-8") as f:
        f.write(words + "\n")
    raw = os.path.join(folder, "raw.wav")
    level = os.path.join(folder, "level.wav")
    opus = os.path.join(folder, "clip.opus")
    # A fixed stream serial per key: the same inputs give the same bytes.
    serial = zlib.crc32(key.encode("utf-8")) & 0x7FFFFFFF
    peak_db = float(PEAK_DB)
    commands = clip_commands(lang, recorded, words_file, raw, level, opus, serial, PEAK_DB)
    run_all(key, commands)
    for _ in range(6):
        decoded = decoded_peak_db(opus, os.path.join(folder, "decoded.wav"))
        if decoded <= DECODED_PEAK_LIMIT_DB:
            break
        peak_db = round(peak_db - (decoded - DECODED_PEAK_LIMIT_DB) - 0.25, 2)
        commands = clip_commands(lang, recorded, words_file, raw, level, opus, serial, peak_db)
        # The synthesiser's output is already there.
        run_all(key, commands[1:] if recorded is None else commands)
    with open(opus, "rb") as f:
        data = f.read()
    try:
        data = without_comments(data)
    except ValueError as e:
        raise RuntimeError(f"{key}: {e}") from e
    seconds = float(subprocess.run(["soxi", "-D", level], capture_output=True,
                                   text=True).stdout.strip() or 0)
    shown = [[os.path.basename(a) if a.startswith(work) else a for a in argv]
             for argv in commands]
    entry = {"key": key, "words": words}
    if recorded:
        entry["made"] = {
            "source": "recorded",
            "file": os.path.basename(recorded),
            "inputSha256": file_hash(recorded),
        }
    elif synthesiser(lang) == "text2wave":
        entry["made"] = {
            "source": "synthesised",
            "synthesiser": "festival text2wave",
            "voice": FESTIVAL_VOICE,
            "inputSha256": hashlib.sha256(words.encode("utf-8")).hexdigest(),
        }
    else:
        entry["made"] = {
            "source": "synthesised",
            "synthesiser": "espeak-ng",
            "voice": ESPEAK_VOICES[lang],
            "inputSha256": hashlib.sha256(words.encode("utf-8")).hexdigest(),
        }
    entry["made"]["commands"] = [" ".join(argv) for argv in shown]
    entry["seconds"] = round(seconds, 3)
    entry["bytes"] = len(data)
    return entry, data


def inputs_hash(tool_path, clips_path, clips, recorded_folder, versions):
    h = hashlib.sha256()
    for path in (tool_path, clips_path):
        h.update(file_hash(path).encode())
    for key, _ in clips:
        path = recorded_file(recorded_folder, key)
        if path:
            h.update(f"{key}:{os.path.basename(path)}:{file_hash(path)}".encode())
    h.update(json.dumps(versions, sort_keys=True).encode())
    return h.hexdigest()


def build(lang, clips, notes, recorded_folder, work, jobs, digest, versions):
    """Makes the bank's three files in `work`."""
    jobs = max(1, jobs)
    with concurrent.futures.ThreadPoolExecutor(max_workers=jobs) as pool:
        futures = [
            pool.submit(make_clip, lang, i, key, words, recorded_file(recorded_folder, key),
                        os.path.join(work, "clips"))
            for i, (key, words) in enumerate(clips)
        ]
        results = [future.result() for future in futures]
    bank = bytearray()
    index_lines = [
        f"# Tiny Till voice bank, language {lang}: {len(clips)} clips, mono Ogg Opus",
        f"# made by tools/voice/make_bank.py from inputs {digest}",
        *notes,
        "# key\toffset\tsize\twords",
    ]
    manifest_clips = []
    for entry, data in results:
        entry["offset"] = len(bank)
        index_lines.append(f"{entry['key']}\t{len(bank)}\t{len(data)}\t{entry['words']}")
        bank += data
        manifest_clips.append(entry)
    manifest = {
        "language": lang,
        "inputsSha256": digest,
        "format": f"Ogg Opus, mono, {bitrate(lang)} kbit/s, from {RATE} Hz",
        "programs": versions,
        # What the clips list says of itself: how its words join, whether they await review.
        "notes": [note[2:] for note in notes],
        "replaceAClip": "put a recording at data/voice/<language>/recorded/<key>.wav "
                        "(or .flac, .ogg) and build again",
        "clips": manifest_clips,
    }
    with open(os.path.join(work, f"{lang}.bank"), "wb") as f:
        f.write(bank)
    with open(os.path.join(work, f"{lang}.index"), "w", encoding="utf-8") as f:
        f.write("\n".join(index_lines) + "\n")
    with open(os.path.join(work, f"{lang}.manifest.json"), "w", encoding="utf-8") as f:
        json.dump(manifest, f, indent=1, ensure_ascii=False)
        f.write("\n")


def main():
    parser = argparse.ArgumentParser(description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--lang", required=True)
    parser.add_argument("--clips", required=True)
    parser.add_argument("--recorded", default="")
    parser.add_argument("--out", required=True, help="folder for <lang>.bank, .index, .manifest.json")
    parser.add_argument("--cache", default="", help="folder of banks already made, by input hash")
    parser.add_argument("--jobs", type=int, default=os.cpu_count() or 2)
    args = parser.parse_args()

    try:
        notes = []
        clips = read_clips(args.clips, notes)
    except (OSError, ValueError) as e:
        say(str(e))
        return 1
    need_synth = any(recorded_file(args.recorded, key) is None for key, _ in clips)
    synth = synthesiser(args.lang)
    if need_synth and synth is None:
        say(f"no synthesiser voice for {args.lang} and not every clip is recorded; "
            f"no {args.lang} bank made, the game plays without a voice")
        return 1
    needed = ["sox", "soxi", "opusenc", "opusdec"] + ([synth] if need_synth else [])
    missing = [p for p in needed if shutil.which(p) is None]
    if missing:
        say(f"{', '.join(missing)} not found (scripts/setup.sh installs them); "
            f"no {args.lang} bank made, the game plays without a voice")
        return 3
    versions = tool_versions(args.lang, need_synth)
    digest = inputs_hash(os.path.abspath(__file__), args.clips, clips, args.recorded, versions)
    names = [f"{args.lang}.bank", f"{args.lang}.index", f"{args.lang}.manifest.json"]

    cached = os.path.join(args.cache, digest) if args.cache else ""
    if not (cached and all(os.path.isfile(os.path.join(cached, n)) for n in names)):
        parent = args.cache or args.out
        os.makedirs(parent, exist_ok=True)
        work = tempfile.mkdtemp(prefix=f".{args.lang}-", dir=parent)
        try:
            build(args.lang, clips, notes, args.recorded, work, args.jobs, digest, versions)
            shutil.rmtree(os.path.join(work, "clips"))
        except (OSError, RuntimeError) as e:
            shutil.rmtree(work, ignore_errors=True)
            say(str(e))
            return 1
        if cached:
            try:
                os.rename(work, cached)  # another build may have made it meanwhile: keep that
            except OSError:
                shutil.rmtree(work, ignore_errors=True)
        else:
            cached = work
        say(f"made the {args.lang} bank, {len(clips)} clips")
    os.makedirs(args.out, exist_ok=True)
    for name in names:
        shutil.copyfile(os.path.join(cached, name), os.path.join(args.out, name))
    if not args.cache:
        shutil.rmtree(cached, ignore_errors=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
