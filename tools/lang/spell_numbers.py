#!/usr/bin/python3
"""Writes the numbers 0 to 999 in words for every language, from ICU's rule-based spell-out.

One file a language, <out>/<code>.numbers: a header line that says what made it, then one
line a number, "<n>\t<words>", in the rule set the language names (English keeps its
"one hundred and five"). Soft hyphens (which ICU puts in long German-style compounds)
are taken out: a label must not break inside a number's word.
"""
import os
import sys

import icu

import languages

SOFT_HYPHEN = "\u00ad"


def main(out_dir):
    os.makedirs(out_dir, exist_ok=True)
    for lang in languages.load():
        rule = icu.RuleBasedNumberFormat(icu.URBNFRuleSetTag.SPELLOUT, icu.Locale(lang["locale"]))
        lines = [f"# numbers in words for {lang['code']} ({lang['locale']}), made by "
                 f"tools/lang/spell_numbers.py from ICU {icu.ICU_VERSION} spell-out; do not edit"]
        for n in range(1000):
            words = rule.format(n, lang["spellout"]).replace(SOFT_HYPHEN, "")
            if not words or "\t" in words or "\n" in words:
                sys.exit(f"spell_numbers: {lang['code']} {n}: unusable words {words!r}")
            lines.append(f"{n}\t{words}")
        path = os.path.join(out_dir, f"{lang['code']}.numbers")
        languages.write_lines(path, lines)


def check(out_dir):
    """Fails when a numbers file differs from what ICU makes now."""
    import tempfile
    with tempfile.TemporaryDirectory() as fresh:
        main(fresh)
        for lang in languages.load():
            name = f"{lang['code']}.numbers"
            with open(os.path.join(fresh, name), encoding="utf-8") as a:
                want = a.read()
            try:
                with open(os.path.join(out_dir, name), encoding="utf-8") as b:
                    have = b.read()
            except OSError as e:
                sys.exit(f"spell_numbers: {name}: {e}")
            if want.split("\n", 1)[1] != have.split("\n", 1)[1]:
                sys.exit(f"spell_numbers: {name} differs from ICU's spell-out: run "
                         f"tools/lang/spell_numbers.py data/lang")
    print("spell_numbers: every language's 0-999 match ICU")


if __name__ == "__main__":
    if sys.argv[1] == "--check":
        check(sys.argv[2])
    else:
        main(sys.argv[1])
