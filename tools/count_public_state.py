#!/usr/bin/python3
"""Counts the data members of the game layers' types by who may touch them.

For each class or struct declared in a header of the given folders (default: the game layers
checkout, core, shopping, screens, progress), every non-static data member is counted as
public or private (protected counts as private), and every static one that is not const or
constexpr as a mutable static. Const members and constants are not state and are left out.
Public members that point at other objects of the scene (handles, object references,
pointers: what the scene's builder wires, as a scene editor sets a reference) are counted
apart from the rest. The writes from outside are lines of the layers' sources that assign
one of the other public fields where a header of another name declares it: one component
changing another's state by hand (the scene's builders, which set up what they build, are
not among the folders).

    /usr/bin/python3 tools/count_public_state.py            # totals per folder
    /usr/bin/python3 tools/count_public_state.py --types    # and each type's public fields
    /usr/bin/python3 tools/count_public_state.py --writes   # and who writes them from outside

It reads the headers with a small scanner, not a compiler: good enough to follow a count from
one commit to the next, which is what it is for.
"""

import argparse
import os
import re
import sys

LAYERS = ["checkout", "core", "shopping", "screens", "progress"]


def strip(text):
    """Drops comments, string and character literals and preprocessor lines."""
    # Line for line, so that a place found in the result is the place in the file.
    text = re.sub(r"//[^\n]*", "", text)
    text = re.sub(r"/\*.*?\*/", lambda m: "\n" * m.group(0).count("\n"), text, flags=re.S)
    text = re.sub(r'"(\\.|[^"\\])*"', '""', text)
    text = re.sub(r"'(\\.|[^'\\])*'", "''", text)
    return "\n".join("" if line.lstrip().startswith("#") else line for line in text.split("\n"))


def drop_angles(text):
    """Removes template arguments, so that std::function<void()> reads as a plain type."""
    out, depth = [], 0
    for ch in text:
        if ch == "<":
            depth += 1
        elif ch == ">" and depth > 0:
            depth -= 1
        elif depth == 0:
            out.append(ch)
    return "".join(out)


def matching(text, at):
    """Index just past the brace that closes the one at `at`."""
    depth = 0
    for i in range(at, len(text)):
        if text[i] == "{":
            depth += 1
        elif text[i] == "}":
            depth -= 1
            if depth == 0:
                return i + 1
    return len(text)


class Counts:
    def __init__(self):
        self.types = []  # (name, public fields, private count, mutable statics)
        self.owners = {}  # public non-reference field name -> the headers declaring one
        self.declared = {}  # any public field name -> the headers declaring one


def classify(statement):
    """'field', 'static' or None for one member statement (without its initializer)."""
    s = " ".join(statement.split())
    if not s:
        return None
    head = s.split(" ", 1)[0]
    if head in ("using", "friend", "typedef", "static_assert", "enum", "template", "public:",
                "private:", "protected:"):
        return None
    plain = drop_angles(s)
    declarator = re.split(r"=|\{", plain, maxsplit=1)[0]
    if "(" in declarator or "operator" in declarator:
        return None
    words = declarator.replace("*", " ").replace("&", " ").split()
    if "constexpr" in words or "const" in words[:2]:
        return None
    if "static" in words:
        return "static"
    return "field"


def field_name(statement):
    declarator = re.split(r"=|\{", drop_angles(" ".join(statement.split())), maxsplit=1)[0]
    names = re.findall(r"[A-Za-z_]\w*", declarator.split("[")[0])
    return names[-1] if names else "?"


# A member of one of these types points at another object of the scene: a reference the
# builder sets (as a scene editor sets one), not state of the game.
REFERENCE = re.compile(r"Handle<|ObjectRef|\*|\bManagers\b|Handles<")


def is_reference(statement):
    declarator = re.split(r"=|\{", " ".join(statement.split()), maxsplit=1)[0]
    return bool(REFERENCE.search(declarator))


def scan_body(text, start, end, name, default_public, counts):
    """Scans a class body text[start:end]; nested types are scanned as types of their own."""
    public = default_public
    fields, private, statics = [], 0, 0
    i, statement = start, ""
    while i < end:
        ch = text[i]
        if ch == ";":
            kind = classify(statement)
            if kind == "field":
                if public:
                    fields.append((field_name(statement), is_reference(statement)))
                else:
                    private += 1
            elif kind == "static":
                statics += 1
            statement = ""
            i += 1
            continue
        if ch == ":" and re.search(r"\b(public|private|protected)\s*$", statement) and (
                i + 1 >= end or text[i + 1] != ":"):
            public = statement.split()[-1] == "public"
            statement = ""
            i += 1
            continue
        if ch == "{":
            close = matching(text, i)
            nested = re.match(r"\s*(?:class|struct|union)\s+(?:\[\[[^\]]*\]\]\s*)?(\w+)",
                              statement)
            is_enum = re.match(r"\s*enum\b", statement)
            if nested:
                scan_body(text, i + 1, close - 1, name + "::" + nested.group(1),
                          not statement.strip().startswith("class"), counts)
                statement = ""
                i = close
                # `struct X {...} x;` declares a member too: the rest reads as one.
                continue
            if is_enum:
                statement = ""
                i = close
                continue
            if "(" in drop_angles(statement.split("=")[0]):
                # A function's body: the statement ends with it.
                statement = ""
                i = close
                continue
            # A brace initializer: part of the statement.
            statement += "{}"
            i = close
            continue
        statement += ch
        i += 1
    counts.types.append((name, fields, private, statics))


def scan_file(path, counts):
    text = strip(open(path, encoding="utf-8").read())
    first = len(counts.types)
    for match in re.finditer(r"\b(class|struct)\s+(?:\[\[[^\]]*\]\]\s*)?(\w+)(?:\s+final)?"
                             r"\s*(?::[^;{]*)?\{", text):
        at = match.end() - 1
        # Only types at namespace level; nested ones are reached through their parent.
        before = text[:match.start()]
        depth = before.count("{") - before.count("}")
        namespaces = len(re.findall(r"\bnamespace\b[^;{]*\{", before))
        if depth > namespaces:
            continue
        scan_body(text, at + 1, matching(text, at) - 1, match.group(2),
                  match.group(1) == "struct", counts)
    stem = os.path.splitext(os.path.basename(path))[0]
    for _, fields, _, _ in counts.types[first:]:
        for name, reference in fields:
            counts.declared.setdefault(name, set()).add(stem)
            if not reference:
                counts.owners.setdefault(name, set()).add(stem)


WRITE = r"(?:->|\.)({names})\s*(?:[-+*/|&]?=(?!=)|\+\+|--)"


def outside_writes(src, folders, owners, declared):
    """Lines of a .cpp that write a public non-reference field a header of another name declares:
    one component changing another's state by hand. A file whose own header declares a field of
    the same name is taken to write its own (fields are told apart by name only)."""
    if not owners:
        return []
    pattern = re.compile(WRITE.format(names="|".join(sorted(owners, key=len, reverse=True))))
    found = []
    for folder in folders:
        for base, _, files in sorted(os.walk(os.path.join(src, folder))):
            for file in sorted(files):
                if not file.endswith(".cpp"):
                    continue
                path = os.path.join(base, file)
                stem = os.path.splitext(file)[0]
                lines = strip(open(path, encoding="utf-8").read()).split("\n")
                for number, line in enumerate(lines, 1):
                    for match in pattern.finditer(line):
                        if stem not in declared[match.group(1)]:
                            found.append(f"{os.path.relpath(path, src)}:{number}: {line.strip()}")
    return found


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("folders", nargs="*", default=LAYERS)
    parser.add_argument("--types", action="store_true", help="list each type's public fields")
    parser.add_argument("--writes", action="store_true",
                        help="list the writes to those fields from other components' sources")
    parser.add_argument("--src", default=os.path.join(os.path.dirname(__file__), "..", "src"))
    args = parser.parse_args()
    total = [0, 0, 0, 0, 0]
    owners, declared = {}, {}
    for folder in args.folders:
        counts = Counts()
        root = os.path.join(args.src, folder)
        for base, _, files in sorted(os.walk(root)):
            for file in sorted(files):
                if file.endswith(".h"):
                    scan_file(os.path.join(base, file), counts)
        public = sum(len(t[1]) for t in counts.types)
        references = sum(1 for t in counts.types for f in t[1] if f[1])
        private = sum(t[2] for t in counts.types)
        statics = sum(t[3] for t in counts.types)
        print(f"{folder:10} types {len(counts.types):3}  public {public:4} (references "
              f"{references:3}, other {public - references:3})  private {private:4}"
              f"  mutable statics {statics:3}")
        if args.types:
            for name, fields, _, _ in counts.types:
                other = [f[0] for f in fields if not f[1]]
                refs = [f[0] for f in fields if f[1]]
                if other:
                    print(f"    {name}: {' '.join(other)}")
                if refs:
                    print(f"    {name} references: {' '.join(refs)}")
        for n, v in enumerate((len(counts.types), public, references, private, statics)):
            total[n] += v
        for name, stems in counts.owners.items():
            owners.setdefault(name, set()).update(stems)
        for name, stems in counts.declared.items():
            declared.setdefault(name, set()).update(stems)
    print(f"{'all':10} types {total[0]:3}  public {total[1]:4} (references {total[2]:3}, other "
          f"{total[1] - total[2]:3})  private {total[3]:4}  mutable statics {total[4]:3}")
    writes = outside_writes(args.src, args.folders, owners, declared)
    if args.writes:
        for line in writes:
            print("    " + line)
    print(f"writes from outside: {len(writes)}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
