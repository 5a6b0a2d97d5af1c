#!/usr/bin/python3
"""Writes what ICU makes of 20 whole amounts in every language's currency, so that the game's
own money formatting can be checked against it: "<code>\t<amount>\t<with cents>\t<whole>".

The whole form is the price-tag form: no decimals (ICU with no fraction digits).
"""
import os
import sys

import icu

import languages

AMOUNTS = [0, 1, 2, 5, 9, 10, 12, 20, 45, 99, 100, 105, 250, 999, 1000, 1234, 9999, 12345,
           123456, 1234567]


def main(out_path):
    lines = [f"# made by tools/lang/money_cases.py from ICU {icu.ICU_VERSION}; do not edit"]
    for lang in languages.load():
        locale = icu.Locale(lang["locale"])
        cents = icu.NumberFormat.createCurrencyInstance(locale)
        cents.setCurrency(lang["currency"])
        cents.setMinimumFractionDigits(2)
        cents.setMaximumFractionDigits(2)
        whole = icu.NumberFormat.createCurrencyInstance(locale)
        whole.setCurrency(lang["currency"])
        whole.setMinimumFractionDigits(0)
        whole.setMaximumFractionDigits(0)
        for amount in AMOUNTS:
            lines.append(f"{lang['code']}\t{amount}\t{cents.format(amount)}\t{whole.format(amount)}")
    languages.write_lines(out_path, lines)


if __name__ == "__main__":
    main(sys.argv[1])
