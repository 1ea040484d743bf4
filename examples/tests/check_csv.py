# SPDX-License-Identifier: MIT
"""Reads a table's CSV with Python's csv module and checks it against the
sampling rule, computed here in exact rational arithmetic, and against the
table's raw values (the bin format).

usage: check_csv.py TABLE.csv TABLE.bin SAMPLES BITS signed|unsigned TITLE
Prints nothing and exits 0 when all holds; otherwise says what failed."""

import csv
import sys
from fractions import Fraction

# pi to 60 digits: far more than the 64 bits of the long double it is rounded to.
PI = Fraction("3.14159265358979323846264338327950288419716939937510582097494")


def round_bits(value, bits, ties_away):
    """value rounded to `bits` significant bits: ties to even, or away from zero."""
    if value == 0:
        return value
    sign = -1 if value < 0 else 1
    num, den = abs(value.numerator), value.denominator
    # 2^exponent <= |value| < 2^(exponent + 1)
    exponent = num.bit_length() - den.bit_length()
    if (num << max(0, -exponent)) < (den << max(0, exponent)):
        exponent -= 1
    shift = bits - 1 - exponent
    if shift >= 0:
        num <<= shift
    else:
        den <<= -shift
    whole, rest = divmod(num, den)
    if 2 * rest > den or (2 * rest == den and (ties_away or whole % 2 == 1)):
        whole += 1
    return sign * Fraction(whole) / Fraction(2) ** shift


def narrow(value):
    """To the 6-byte real: 40 significant bits, ties away from zero."""
    return round_bits(value, 40, True)


def long_double(text):
    """The x86 long double (64 significant bits) that a decimal reads back as."""
    return round_bits(Fraction(text), 64, False)


def round_half_even(value):
    whole = value.numerator // value.denominator
    rest = value - whole
    if rest > Fraction(1, 2) or (rest == Fraction(1, 2) and whole % 2 == 1):
        whole += 1
    return whole


def main():
    csv_path, bin_path, samples, bits, signedness, title = sys.argv[1:]
    samples, bits, signed = int(samples), int(bits), signedness == "signed"
    low, high = (-(1 << (bits - 1)), (1 << (bits - 1)) - 1) if signed else (0, (1 << bits) - 1)

    raw = open(bin_path, "rb").read()
    width = 4 if bits > 16 else 2 if bits > 8 else 1
    stored = [int.from_bytes(raw[i:i + width], "little") for i in range(0, len(raw), width)]
    if signed:
        # Sign-extended to the whole byte or word.
        stored = [v - (1 << (8 * width)) if v >= 1 << (8 * width - 1) else v for v in stored]

    with open(csv_path, newline="", encoding="utf-8") as f:
        content = f.read()
    if not content.endswith("\r\n") or "\n" in content.replace("\r\n", ""):
        sys.exit("lines do not all end in CR LF")
    rows = list(csv.reader(content.splitlines()))
    if rows[0] != ["index", "x", "f", title or "value"]:
        sys.exit("heading: %r" % rows[0])
    rows = rows[1:]
    if len(rows) != samples or len(stored) != samples:
        sys.exit("%d rows, %d stored values, %d samples" % (len(rows), len(stored), samples))

    step = narrow(round_bits(2 * round_bits(PI, 64, False) / samples, 64, False))
    x = Fraction(0)
    for k, (index, x_text, f_text, value_text) in enumerate(rows):
        if int(index) != k:
            sys.exit("row %d has index %s" % (k, index))
        if Fraction(x_text) != x:
            sys.exit("row %d: x %s, the rule gives %s" % (k, x_text, float(x)))
        y = min(max(narrow(long_double(f_text)), low), high)
        if int(value_text) != round_half_even(y):
            sys.exit("row %d: value %s, f %s gives %d" % (k, value_text, f_text, round_half_even(y)))
        if int(value_text) != stored[k]:
            sys.exit("row %d: value %s, the bin file holds %d" % (k, value_text, stored[k]))
        x = narrow(x + step)


main()
