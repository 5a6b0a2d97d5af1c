#!/usr/bin/python3
"""Compiles a language's PO file into the game's catalogue: one line an entry,
"<key>\t<text>", with newline, tab and backslash written \\n, \\t and \\\\.

The key is the entry's msgctxt (what the text means); the text its msgstr, or for the
English template its msgid. An untranslated entry is left out: the game then shows the
English text for it. A PO file that msgfmt --check refuses, or a translation whose
placeholders ({amount}, {n}) differ from the English ones, stops the build.
"""
import os
import re
import subprocess
import sys

import languages

PLACEHOLDER = re.compile(r"\{[a-z_]*\}")


def unquote(s):
    out, i = [], 0
    while i < len(s):
        c = s[i]
        if c == "\\" and i + 1 < len(s):
            nxt = s[i + 1]
            out.append({"n": "\n", "t": "\t", '"': '"', "\\": "\\"}.get(nxt, "\\" + nxt))
            i += 2
        else:
            out.append(c)
            i += 1
    return "".join(out)


def read_po(path):
    """The entries of a PO file as dicts of msgctxt, msgid, msgstr and flags."""
    entries, entry, field = [], {}, None
    with open(path, encoding="utf-8") as f:
        for number, raw in enumerate(f, 1):
            line = raw.strip()
            if not line:
                if entry:
                    entries.append(entry)
                entry, field = {}, None
                continue
            if line.startswith("#,"):
                entry.setdefault("flags", set()).update(x.strip() for x in line[2:].split(","))
                continue
            if line.startswith("#"):
                continue
            m = re.match(r'^(msgctxt|msgid|msgstr)\s+"(.*)"$', line)
            if m:
                field = m.group(1)
                entry[field] = unquote(m.group(2))
                continue
            m = re.match(r'^"(.*)"$', line)
            if m and field:
                entry[field] += unquote(m.group(1))
                continue
            sys.exit(f"{path}:{number}: cannot read this line")
    if entry:
        entries.append(entry)
    return entries


def escape(text):
    return text.replace("\\", "\\\\").replace("\n", "\\n").replace("\t", "\\t")


def compile_po(po_path, out_path, template):
    name = os.path.basename(po_path)
    check = subprocess.run(["msgfmt", "--check", "-o", os.devnull, po_path],
                           capture_output=True, text=True)
    if check.returncode != 0 or check.stderr.strip():
        sys.exit(f"compile_po: msgfmt --check is not clean on {name}:\n{check.stderr}")
    lines = [f"# catalogue compiled by tools/lang/compile_po.py from {name}; do not edit"]
    keys = set()
    for entry in read_po(po_path):
        key, english = entry.get("msgctxt"), entry.get("msgid", "")
        if not english:
            continue  # the header
        if not key:
            sys.exit(f"compile_po: {name}: \"{english}\" has no msgctxt (its key)")
        if key in keys:
            sys.exit(f"compile_po: {name}: key {key} twice")
        keys.add(key)
        text = english if template else entry.get("msgstr", "")
        if not text or "fuzzy" in entry.get("flags", ()):
            continue
        if sorted(PLACEHOLDER.findall(text)) != sorted(PLACEHOLDER.findall(english)):
            sys.exit(f"compile_po: {name}: {key}: the placeholders of \"{text}\" differ "
                     f"from the English \"{english}\"")
        if text.count("{") != text.count("}"):
            sys.exit(f"compile_po: {name}: {key}: a brace without its pair in \"{text}\"")
        lines.append(f"{key}\t{escape(text)}")
    languages.write_lines(out_path, lines)


if __name__ == "__main__":
    args = sys.argv[1:]
    template = args and args[0] == "--template"
    if template:
        args = args[1:]
    compile_po(args[0], args[1], template)
