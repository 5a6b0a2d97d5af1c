"""The list of languages, read from data/lang/languages.json, shared by the language tools."""
import json
import os

HERE = os.path.dirname(os.path.abspath(__file__))
DATA = os.path.join(HERE, "..", "..", "data", "lang")


def load(path=None):
    with open(path or os.path.join(DATA, "languages.json"), encoding="utf-8") as f:
        return json.load(f)["languages"]


def write_lines(path, lines):
    """Writes the lines to `path` whole or not at all: a build stopped half way leaves the last
    good file, never a cut one."""
    os.makedirs(os.path.dirname(os.path.abspath(path)), exist_ok=True)
    with open(path + ".tmp", "w", encoding="utf-8") as f:
        f.write("\n".join(lines) + "\n")
    os.replace(path + ".tmp", path)
