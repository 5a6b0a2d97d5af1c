#!/usr/bin/python3
"""Cuts a language's font down to the characters the language writes, for the page: the texts of
its catalogue, its numbers in words, its money and its own name. Writes <code>.woff2 and
<code>-Bold.woff2 into OUT_DIR, and <code>.json, which tells the page the faces' family and
the characters they hold (their unicode-range).

  font_cut.py CODE CATALOGUE NUMBERS LANGUAGES_JSON FAMILY REGULAR[#INDEX] BOLD[#INDEX] OUT_DIR
              [--besides RANGES]

--besides leaves out the characters another face of the same family already holds (the text
font's first cut, U+0020-007E and a few signs), so that a Latin language's cut holds only its
accented letters. Debian's python3-fonttools does the cutting.
"""
import json
import logging
import os
import sys

from fontTools import subset
from fontTools.ttLib import TTFont

import languages


def unescape(text):
    out, i = [], 0
    while i < len(text):
        if text[i] == "\\" and i + 1 < len(text):
            out.append({"n": "\n", "t": "\t", "\\": "\\"}.get(text[i + 1], text[i + 1]))
            i += 2
        else:
            out.append(text[i])
            i += 1
    return "".join(out)


def drop_placeholders(text):
    out, depth = [], 0
    for c in text:
        if c == "{":
            depth += 1
        elif c == "}" and depth:
            depth -= 1
        elif not depth:
            out.append(c)
    return "".join(out)


def is_emoji(c):
    cp = ord(c)
    # Drawn by the emoji font, as engine/backend/text_runs.cpp sets them apart.
    return cp >= 0x1F000 or 0x2600 <= cp <= 0x27BF or cp in (0xFE0E, 0xFE0F, 0x200D, 0x20E3)


def parse_ranges(ranges):
    points = set()
    for part in ranges.split(","):
        part = part.strip().upper().replace("U+", "")
        if not part:
            continue
        first, _, last = part.partition("-")
        points.update(range(int(first, 16), int(last or first, 16) + 1))
    return points


def as_ranges(points):
    points = sorted(points)
    out, i = [], 0
    while i < len(points):
        j = i
        while j + 1 < len(points) and points[j + 1] == points[j] + 1:
            j += 1
        out.append("U+%04X" % points[i] if i == j else "U+%04X-%04X" % (points[i], points[j]))
        i = j + 1
    return ", ".join(out)


def written(code, catalogue, numbers, table):
    text = []
    for path in (catalogue, numbers):
        if not path or not os.path.exists(path):
            continue
        with open(path, encoding="utf-8") as f:
            for line in f:
                line = line.rstrip("\n")
                if not line or line.startswith("#") or "\t" not in line:
                    continue
                text.append(drop_placeholders(unescape(line.split("\t", 1)[1])))
    for row in table:
        if row["code"] != code:
            continue
        text.append(row["name"])
        money = row.get("money", {})
        text += [money.get(k, "") for k in ("prefix", "suffix", "decimal", "group")]
        text.append("0123456789")
    return {ord(c) for c in "".join(text) if ord(c) >= 0x20 and not is_emoji(c)}


def open_font(spec):
    path, _, index = spec.partition("#")
    return path, int(index or 0)


def cut(spec, points, out):
    path, index = open_font(spec)
    font = TTFont(path, fontNumber=index, lazy=False)
    have = set(font.getBestCmap())
    kept = sorted(points & have)
    options = subset.Options()
    # The shaping features fontTools keeps by default (joining forms, conjuncts, marks, kerning);
    # "*" would keep alternates such as aalt, which pull in glyphs the game never draws.
    options.layout_features = subset.Options().layout_features
    options.flavor = "woff2"
    # Without the hinting instructions, as the page's text font is cut: the canvas draws
    # smooth outlines at the game's sizes, and they are about half of a Latin face's bytes.
    options.hinting = False
    options.name_IDs = [1, 2]
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=kept)
    subsetter.subset(font)
    os.makedirs(os.path.dirname(out), exist_ok=True)
    font.flavor = "woff2"
    font.save(out + ".tmp")
    os.replace(out + ".tmp", out)
    return set(kept)


def main(argv):
    logging.getLogger("fontTools").setLevel(logging.ERROR)
    besides = set()
    if "--besides" in argv:
        at = argv.index("--besides")
        besides = parse_ranges(argv[at + 1])
        del argv[at:at + 2]
    if len(argv) != 9:
        print(__doc__, file=sys.stderr)
        return 2
    code, catalogue, numbers, table_path, family, regular, bold, out_dir = argv[1:]
    points = written(code, catalogue, numbers, languages.load(table_path)) - besides
    faces, held = [], set()
    for weight, spec, name in (("normal", regular, code), ("bold", bold, code + "-Bold")):
        held |= cut(spec, points, os.path.join(out_dir, name + ".woff2"))
        faces.append([weight, "fonts/%s.woff2" % name])
    # Latin letters of a script font's texts ("Tiny Till") are drawn by the text font.
    missing = {p for p in points - held if p >= 0x80}
    if missing:
        # Drawn by the page's other faces; said so that a new text's letters are not lost unseen.
        print("font_cut: %s: %d characters not in %s: %s" %
              (code, len(missing), regular, "".join(sorted(chr(p) for p in missing))))
    description = {"family": family, "range": as_ranges(held), "faces": faces}
    languages.write_lines(os.path.join(out_dir, code + ".json"),
                          [json.dumps(description, ensure_ascii=False)])
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
