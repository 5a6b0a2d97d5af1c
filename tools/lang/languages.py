"""The list of languages, read from data/lang/languages.json, shared by the language tools."""
import json
import os

HERE = os.path.dirname(os.path.abspath(__file__))
DATA = os.path.join(HERE, "..", "..", "data", "lang")


def load(path=None):
    with open(path or os.path.join(DATA, "languages.json"), encoding="utf-8") as f:
        return json.load(f)["languages"]
