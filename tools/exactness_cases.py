#!/usr/bin/env python3
"""Inputs on which the conversions' results hang on a fine detail of their fixed procedures,
with the results worked out here independently of the C++ code: by a model of the procedures
in exact integer arithmetic (the 80-bit extended values, the limb products, the roundings as
the procedures state them) and, for comparison, by exact rational arithmetic (fractions).

The families:
  cut       text to number, N of 20 to 25 digits (2^64 or more) next to a halfway point
            between two doubles: clearing N's bits below its top 64 before the scaling
            decides the side
  band      text to number, N below 2^64, P from -327 to 308: the exact value lies 2^54 to
            2^56 units (of 2^-75 of a double's unit) from a halfway point, on both sides of
            the band of 2^55 units within which the 128-bit product leaves a number alone
  tie       text to number, exact halfway points with P from -1 to -11 (an odd N that is a
            halfway point times 10^k): the tie goes toward zero
  integer   text to number, P = 0 with 20 to 24 digits: halfway points between doubles and
            their neighbours, a 25th digit that rounds the 24th (up to 10^24)
  below_normal
            text to number, N below 2^64 and values below 2^-1022 near a halfway point between
            subnormal doubles: 2^54 to 2^56 units of the 128-bit product from it (its band),
            above it by about 2^-1118 (the procedure's cut below that weight decides), and
            around 2^-1075, which rounds to zero or to the smallest subnormal
  turning   number to text, doubles whose 18 digits (v × 10^(18 - E)) lie within 10^-4 of
            an integer ending in 49995, where the two roundings to 17 and 13 digits turn
  rounding  arithmetic, products and quotients of two doubles within a relative 2^-55 to
            2^-75 of an odd multiple of 2^-1075 or of 2^-1022, where rounding first to a 64-bit
            significand and then to a double decides

Usage:
  exactness_cases.py rows [COUNT]     C++ table rows, COUNT of each family (default 8); the
                                      rounding family's for tests/app/arithmetic_test.cpp
  exactness_cases.py corpus DIR       16 more of each family as fuzz seeds:
                                      DIR/text_to_number_paths/<family>_NN (the text) and
                                      DIR/number_to_text_paths/turning_NN (8 bytes, LE)
  exactness_cases.py check CALC       compares the model with quorvel-calc --batch on
                                      random inputs and on every family (a Linux build)
The random choices use a fixed seed, so the output is the same on every run.
"""

import math
import os
import random
import re
import struct
import subprocess
import sys
from fractions import Fraction

# ---------------------------------------------------------------------------------------------
# The extended arithmetic: a finite value is (e, S) with 2^79 <= S < 2^80, worth S × 2^(e - 79);
# ZERO and INFINITY stand for themselves.
ZERO = "zero"
INFINITY = "infinity"
SMALLEST_EXPONENT = -16382
INFINITE_EXPONENT = 16384


def floor_log2(value):
    """floor(log2 value) for a positive Fraction."""
    guess = value.numerator.bit_length() - value.denominator.bit_length()
    if Fraction(2) ** guess > value:
        guess -= 1
    return guess


def nearest_with_bits(value, bits):
    """The positive Fraction rounded to the nearest value with a significand of `bits` bits, ties
    to even, as (e, S) with 2^(bits - 1) <= S < 2^bits, worth S × 2^(e - bits + 1)."""
    e = floor_log2(value)
    scaled = value * Fraction(2) ** (bits - 1 - e)
    significand = scaled.numerator // scaled.denominator
    remainder = scaled - significand
    if remainder > Fraction(1, 2) or (remainder == Fraction(1, 2) and significand % 2 == 1):
        significand += 1
    if significand == 1 << bits:
        significand, e = 1 << (bits - 1), e + 1
    return (e, significand)


def nearest_extended(value):
    """The positive Fraction rounded to the nearest value with an 80-bit significand."""
    return nearest_with_bits(value, 80)


def factor(power):
    """The table factor 10^power (power = ±d × 8^k) rounded to 80 bits."""
    return nearest_extended(Fraction(10) ** power)


def multiply(x, y):
    """MultiplyExtended: five 16-bit limbs each, only the limb products with i + j >= 4."""
    if INFINITY in (x, y):
        return INFINITY
    if ZERO in (x, y):
        return ZERO
    (ex, sx), (ey, sy) = x, y
    x_limbs = [(sx >> (16 * i)) & 0xFFFF for i in range(5)]
    y_limbs = [(sy >> (16 * j)) & 0xFFFF for j in range(5)]
    accumulator = 0
    for i in range(5):
        for j in range(5):
            if i + j >= 4:
                accumulator += (x_limbs[i] * y_limbs[j]) << (16 * (i + j - 4))
    assert accumulator < 1 << 96
    exponent = ex + ey + 1
    if accumulator >> 95 == 0:
        accumulator <<= 1
        exponent -= 1
    significand, low = accumulator >> 16, accumulator & 0xFFFF
    if low > 0x8000 or (low == 0x8000 and significand & 1):
        significand += 1
    if significand == 1 << 80:
        significand, exponent = 1 << 79, exponent + 1
    if exponent >= INFINITE_EXPONENT:
        return INFINITY
    if exponent < SMALLEST_EXPONENT:
        return ZERO
    return (exponent, significand)


def scale_by_power_of_ten(x, power):
    """ScaleByPowerOfTen: one table factor for each non-zero octal digit of |power|."""
    magnitude, position = abs(power), 0
    while magnitude:
        digit = magnitude % 8
        if digit:
            x = multiply(x, factor((1 if power > 0 else -1) * digit * 8**position))
        magnitude //= 8
        position += 1
    return x


def round_to_double(x, negative):
    """RoundToDouble: the double's bits; a halfway case goes toward zero."""
    sign = (1 << 63) if negative else 0
    if x == ZERO:
        return sign
    if x == INFINITY:
        return sign | 0x7FF0000000000000
    e, s = x
    if e >= -1022:
        kept, rounding, tail = s >> 27, (s >> 26) & 1, s & ((1 << 26) - 1)
        if rounding and tail:
            kept += 1
        if kept == 1 << 53:
            kept, e = 1 << 52, e + 1
        if e >= 1024:
            return sign | 0x7FF0000000000000
        return sign | ((e + 1023) << 52) | (kept - (1 << 52))
    shift = -1023 - e
    field = (s << 16) >> shift if shift < 96 else 0
    kept, rounding, tail = field >> 44, (field >> 43) & 1, field & ((1 << 43) - 1)
    if rounding and tail:
        kept += 1
    return sign | kept  # 2^52 is the smallest normal double's bits


# ---------------------------------------------------------------------------------------------
# Text to number, for the texts this script writes: an optional "-", digits with at most one
# ".", an optional exponent "e" followed by an optional sign and digits.


def integer_and_power(text):
    """The sign, N and P of the procedure's value steps (None for N when no digit is not 0)."""
    negative = text.startswith("-")
    body = text.lstrip("+-")
    mantissa, _, exponent = body.partition("e")
    before, _, after = mantissa.partition(".")
    digits, adjustment = [], 0
    for index, char in enumerate(before + after):
        after_point = index >= len(before)
        if not digits and char == "0":
            adjustment -= 1 if after_point else 0
            continue
        if len(digits) < 25:
            digits.append(int(char))
            adjustment -= 1 if after_point else 0
        elif not after_point:
            adjustment += 1
    if not digits:
        return negative, None, 0
    round_up = False
    if len(digits) == 25:
        round_up = digits.pop() >= 5
        adjustment += 1
    if not round_up:
        while digits[-1] == 0:
            digits.pop()
            adjustment += 1
    n = int("".join(map(str, digits))) + (1 if round_up else 0)
    return negative, n, adjustment + (int(exponent) if exponent else 0)


def procedure_bits(text):
    """What TextToNumber gives for the text, by the fixed procedure."""
    negative, n, power = integer_and_power(text)
    if n is None:
        return (1 << 63) if negative else 0
    if power > 5200:
        return round_to_double(INFINITY, negative)
    if power < -5200:
        return round_to_double(ZERO, negative)
    length = n.bit_length()
    x = (length - 1, n << (80 - length))
    if power != 0:
        x = scale_by_power_of_ten((x[0], x[1] & ~0xFFFF), power)
    return round_to_double(x, negative)


def double_value(bits):
    """The exact value of a finite double's bits."""
    biased, fraction = (bits >> 52) & 0x7FF, bits & ((1 << 52) - 1)
    magnitude = (
        Fraction((1 << 52) | fraction) * Fraction(2) ** (biased - 1075)
        if biased
        else Fraction(fraction) * Fraction(2) ** -1074
    )
    return -magnitude if bits >> 63 else magnitude


def nearest_bits(value):
    """The double nearest to a positive Fraction (ties to even), for comparison only."""
    if value >= Fraction(2) ** 1024 - Fraction(2) ** 970:
        return 0x7FF0000000000000
    e = max(floor_log2(value), -1022)
    unit = Fraction(2) ** (e - 52)
    scaled = value / unit
    kept = scaled.numerator // scaled.denominator
    remainder = scaled - kept
    if remainder > Fraction(1, 2) or (remainder == Fraction(1, 2) and kept % 2 == 1):
        kept += 1
    return struct.unpack("<Q", struct.pack("<d", float(kept * unit)))[0]


def text_value(text):
    negative, n, power = integer_and_power(text)
    return Fraction(n) * Fraction(10) ** power


# ---------------------------------------------------------------------------------------------
# Number to text: the 17-digit expansion with the extended arithmetic, the rounding to 13
# digits on the text and the layout.
ONE_TENTH = (-4, 0xCCCCCCCCCCCCCCCCCCCC)


def expand(bits):
    """The digit text and point position of a finite non-zero double."""
    biased, fraction = (bits >> 52) & 0x7FF, bits & ((1 << 52) - 1)
    if biased:
        x = (biased - 1023, ((1 << 52) | fraction) << 27)
    else:
        length = fraction.bit_length()
        x = (length - 1075, fraction << (80 - length))
    b, t = x[0] + 16383, x[1] >> 72
    k = (b * 19728 + (b // 256) * 77 + t * 154 - 323162868) // 65536
    y = scale_by_power_of_ten(x, -k)
    if y[0] >= 0:
        y = multiply(y, ONE_TENTH)
        k += 1
    e, s = y
    f = (s << 8) >> (-1 - e)
    digits = []
    for _ in range(18):
        f *= 10
        digits.append(f >> 88)
        f &= (1 << 88) - 1
    seventeen = int("".join(map(str, digits[:17])))
    if digits[17] >= 5:
        seventeen += 1
        if seventeen == 10**17:
            seventeen, k = 10**16, k + 1
    return str(seventeen).rstrip("0"), k


def procedure_text(bits):
    """What FormatNumber shows for a finite non-zero double."""
    digits, point = expand(bits)
    shown = (digits + "0" * 13)[:13]
    if len(digits) > 13 and digits[13] >= "5":
        shown = str(int(shown) + 1)
        if len(shown) == 14:
            shown, point = "1" + "0" * 12, point + 1
    exponent = point - 1
    if exponent < -4 or exponent >= 13:
        fraction = shown[1:].rstrip("0")
        text = shown[0] + ("." + fraction if fraction else "")
        text += "e" + ("+" if exponent >= 0 else "-") + "%03d" % abs(exponent)
    elif point >= 1:
        whole, fraction = shown[:point], shown[point:].rstrip("0")
        text = whole + ("." + fraction if fraction else "")
    else:
        text = "0." + "0" * -point + shown.rstrip("0")
    return ("-" if bits >> 63 else "") + text


def exact_eighteen(bits):
    """v × 10^(18 - E) exactly, v = |the double|, E its point position: the 18 digits' value."""
    value = abs(double_value(bits))
    point = 0
    while Fraction(10) ** point <= value:
        point += 1
    while Fraction(10) ** (point - 1) > value:
        point -= 1
    return value * Fraction(10) ** (18 - point), point


# ---------------------------------------------------------------------------------------------
# Searching integers: the smallest x >= 0 with (a x + b) mod m in [low, high].


def _first_multiple(a, m, low, high):
    """The smallest x >= 0 with low <= a x mod m <= high, 0 <= low <= high < m; or None."""
    if low == 0:
        return 0
    if a == 0:
        return None
    x = -(-low // a)
    if a * x <= high:
        return x
    # [low, high] lies between two multiples of a: find the fewest wraps y past m that put a
    # multiple of a into [low + m y, high + m y].
    y = _first_multiple(m % a, a, (-high) % a, (-low) % a)
    if y is None:
        return None
    return -(-(low + m * y) // a)


def first_in_range(a, b, m, low, high):
    a, low, high = a % m, (low - b) % m, (high - b) % m
    if low <= high:
        return _first_multiple(a, m, low, high)
    found = [x for x in (_first_multiple(a, m, low, m - 1), _first_multiple(a, m, 0, high))
             if x is not None]
    return min(found) if found else None


def search(rate, window, start, end):
    """An integer n in [start, end] with n × rate mod 1 in the window [low, high] (Fractions,
    0 <= low <= high < 1), looked for from a random point, then from the start; or None."""
    low, high = window
    denominator = rate.denominator * low.denominator * high.denominator
    a = rate.numerator * (denominator // rate.denominator)
    lo = low.numerator * (denominator // low.denominator)
    hi = high.numerator * (denominator // high.denominator)
    for begin in (random.randint(start, end), start):
        x = first_in_range(a, a * begin, denominator, lo, hi)
        if x is not None and begin + x <= end:
            return begin + x
    return None


# ---------------------------------------------------------------------------------------------
# The families.


def perhaps_negative(text, share):
    """The text with a "-" in front, for the given share of the calls."""
    return "-" + text if random.random() < share else text


def random_odd(low, high):
    return random.randrange(low, high) | 1


def written(n, power, style):
    """N × 10^power as a text: "NeP", or with a point inside the digits where it fits."""
    digits = str(n)
    if style == 1 and -len(digits) < power < 0:
        return digits[:power] + "." + digits[power:]
    return "%se%d" % (digits, power)


def cut_family(count):
    """N >= 2^64 next to a halfway point: N = the first integer above h / 10^P, sometimes
    moved by a multiple of the cut's unit, so that the cut lands on either side."""
    cases = []
    while len(cases) < count:
        digits = random.randint(20, 24)
        power = random.randint(-330, 300 - digits)
        low = Fraction(10) ** (digits - 1) * Fraction(10) ** power
        e = floor_log2(low) + random.randint(1, 3)
        if not -1022 <= e <= 1023:
            continue
        significand = random.randrange(1 << 52, 1 << 53)
        halfway = (Fraction(2 * significand + 1)) * Fraction(2) ** (e - 53)
        quotient = halfway / Fraction(10) ** power
        n = -(-quotient.numerator // quotient.denominator)
        cut_unit = 1 << max(n.bit_length() - 64, 0)
        n += cut_unit * random.choice([0, 0, 1])
        if n < 1 << 64 or n >= 10**24 or n % 10 == 0:
            continue
        text = written(n, power, random.randint(0, 1))
        if random.random() < 0.25:  # a 25th digit that rounds the 24th
            if len(str(n)) == 24 and power < 0 and "." not in text:
                text = "%s%de%d" % (str(n - 1), random.randint(5, 9), power - 1)
        cases.append(perhaps_negative(text, 0.2))
    return cases


def band_family(count):
    """N below 2^64 whose N × 10^P lies 2^54 to 2^56 units of 2^-75 of a double's unit from a
    halfway point, on either side; P from -327 to 308, every P for which such an N reaches the
    normal doubles (the N found are long: a short one lands so near a halfway point rarely)."""
    cases = []
    while len(cases) < count:
        power = random.randint(-327, 308)
        scale = Fraction(10) ** power
        start = max(1, -(-(Fraction(2) ** -1022) // scale))
        end = min((1 << 64) - 1, -(-(Fraction(2) ** 1024) // scale) - 1)
        if start > end:
            continue
        e = floor_log2(random.randint(start, end) * scale)
        unit = Fraction(2) ** (e - 52)  # the double's unit in this binade
        first = max(start, -(-(Fraction(2) ** e) // scale))
        last = min(end, -(-(Fraction(2) ** (e + 1)) // scale) - 1)
        distance = Fraction(random.randrange(1 << 54, 1 << 56), 1 << 75)  # of a unit
        centre = Fraction(1, 2) + random.choice([-1, 1]) * distance
        width = Fraction(1, 1 << 70)
        n = search(scale / unit, (centre - width, centre + width), first, last)
        if n is None:
            continue
        text = written(n, power, random.randint(0, 1))
        cases.append(perhaps_negative(text, 0.2))
    return cases


def tie_family(count):
    """Exact halfway points h = H / 2^k (H odd, 54 bits) written as (H × 5^k) e-k."""
    cases = []
    while len(cases) < count:
        k = random.randint(1, 11)
        n = random_odd(1 << 53, 1 << 54) * 5**k
        text = written(n, -k, random.randint(0, 1))
        if random.random() < 0.3:  # trailing zeros that the procedure removes first
            zeros = random.randint(1, 3)
            text = written(n * 10**zeros, -k - zeros, 0)
        cases.append(perhaps_negative(text, 0.3))
    return cases


def integer_family(count):
    """P = 0, 20 to 24 digits: halfway points between doubles, their neighbours, and 24 digits
    with a 25th after the point that rounds them (999...9.5 becomes 10^24)."""
    cases = ["999999999999999999999999.5", "999999999999999999999999.4",
             "-999999999999999999999999.9"]
    while len(cases) < count:
        e = random.randint(63, 79)
        halfway = (2 * random.randrange(1 << 52, 1 << 53) + 1) << (e - 53)
        if not 10**19 <= halfway < 10**24:
            continue
        n = halfway + random.choice([-1, 0, 0, 1])
        if n % 10 == 0:
            continue
        text = str(n)
        if random.random() < 0.3 and len(text) == 24:  # the last digit carried by a 25th
            text = str(n - 1) + "." + str(random.randint(5, 9))
        cases.append(perhaps_negative(text, 0.2))
    return cases


def turning_family(count):
    """Doubles whose exact 18-digit value Y lies within 10^-4 of an integer T ending in 49995."""
    cases = []
    while len(cases) < count:
        bits = random.randrange(0x0010000000000000, 0x7FF0000000000000)
        exponent = ((bits >> 52) & 0x7FF) - 1075  # of the significand's last bit
        _, point = exact_eighteen(bits)
        rate = Fraction(2) ** exponent * Fraction(10) ** (18 - point)  # Y per significand unit
        first = max(1 << 52, -(-Fraction(10) ** 17 // rate))
        last = min((1 << 53) - 1, -(-Fraction(10) ** 18 // rate) - 1)
        if first > last:
            continue
        # Y - T on either side, below 10^-4: half of them spread evenly, half from 10^-12 to
        # 10^-5 on a log scale, well inside the expansion's own error.
        size = random.choice([random.uniform(0, 1e-4), 10 ** random.uniform(-12, -5)])
        offset = random.choice([-1, 1]) * Fraction(round(size * 10**16), 10**16)
        width = abs(offset) / 10
        centre = (49995 + offset) / 10**5
        window = (centre - width / 10**5, centre + width / 10**5)
        significand = search(rate / 10**5, window, first, last)
        if significand is None:
            continue
        found = (bits & ~((1 << 52) - 1)) | (significand - (1 << 52))
        if random.random() < 0.3:
            found |= 1 << 63
        cases.append(found)
    return cases


def below_normal_family(count):
    """N below 2^64, N × 10^P below 2^-1022 near a halfway point between subnormal doubles (an odd
    multiple of 2^-1075): at 2^54 to 2^56 units of the 128-bit product's z (2^(E - 127) for
    E = floor(log2 of the value)), above it by 2^-1120 to 2^-1116 (the procedure first cuts the
    value to the bits of weight 2^-1118 and up), and within 2^-1100 to 2^-1080 of 2^-1075."""
    cases = []
    tiny = Fraction(2) ** -1074  # the subnormal unit
    while len(cases) < count:
        power = random.randint(-343, -306)
        scale = Fraction(10) ** power
        kind = random.choice(["band", "cut", "zero"])
        e = -1076 if kind == "zero" else random.randint(-1074, -1023)
        first = max(1, -(-(Fraction(2) ** e) // scale))
        last = min((1 << 64) - 1, -(-(Fraction(2) ** (e + 1)) // scale) - 1)
        if first > last:
            continue
        if kind == "band":
            distance = Fraction(2) ** (e - 127) * random.randrange(1 << 54, 1 << 56)
            side = random.choice([-1, 1])
        elif kind == "cut":
            distance = Fraction(2) ** -1118 * Fraction(random.randrange(1 << 20, 1 << 24), 1 << 22)
            side = 1 if random.random() < 0.8 else -1
        else:
            distance = Fraction(2) ** random.randint(-1100, -1080)
            side = random.choice([-1, 1])
        centre = Fraction(1, 2) + side * distance / tiny
        width = distance / tiny / 16
        if kind == "zero":  # the halfway point 2^-1075 itself: the value stays below 2^-1074
            last = min(last, -(-tiny // scale) - 1)
        n = search(scale / tiny, (centre - width, centre + width), first, last)
        if n is None:
            continue
        cases.append(perhaps_negative(written(n, power, 0), 0.2))
    return cases


# Arithmetic: the exact result rounded to a 64-bit significand (ties to even, the x87 unit's
# extended exponent range never reached by two doubles), then to a double (ties to even).
def exact_result(operation, first, second):
    if operation == "*":
        return double_value(first) * double_value(second)
    return double_value(first) / double_value(second)


def arithmetic_bits(operation, first, second):
    value = exact_result(operation, first, second)
    e, kept = nearest_with_bits(abs(value), 64)
    sign = (1 << 63) if value < 0 else 0
    return sign | nearest_bits(kept * Fraction(2) ** (e - 63))


def random_normal(low_exponent, high_exponent):
    exponent = random.randint(low_exponent, high_exponent)
    return ((exponent + 1023) << 52) | random.randrange(0, 1 << 52)


def rounding_family(count):
    """Products and quotients of two doubles within a relative 2^-55 to 2^-75 of an odd multiple
    of 2^-1075 (a halfway point between subnormal doubles, or between 2^-1022 and the largest
    subnormal): the rounding to 64 bits lands on the halfway point or leaves it. The second
    operand's significand (of a product) or the first's (of a quotient) is searched for."""
    cases = []
    tiny = Fraction(2) ** -1074
    while len(cases) < count:
        operation = random.choice("*/")
        e = random.choice([-1023, -1022, random.randint(-1075, -1024)])  # the result's binade
        relative = Fraction(2) ** -random.randint(55, 75) * random.choice([-1, 1])
        known = random_normal(-520, 520)
        known_value = double_value(known)
        if operation == "*":  # known × B × 2^(b - 52), B searched
            b = e - floor_log2(known_value) - random.randint(0, 1)
            rate = known_value * Fraction(2) ** (b - 52) / tiny
        else:  # A × 2^(a - 52) / known, A searched
            b = e + floor_log2(known_value) + random.randint(0, 1)
            rate = Fraction(2) ** (b - 52) / known_value / tiny
        if not -1022 <= b <= 1023:
            continue
        centre = Fraction(1, 2) + relative * Fraction(2) ** e / tiny
        width = abs(relative) * Fraction(2) ** e / tiny / 16
        significand = search(rate, (centre - width, centre + width), 1 << 52, (1 << 53) - 1)
        if significand is None:
            continue
        found = ((b + 1023) << 52) | (significand - (1 << 52))
        if random.random() < 0.3:
            found |= 1 << 63
        first, second = (known, found) if operation == "*" else (found, known)
        if floor_log2(abs(exact_result(operation, first, second))) > -1022:
            continue  # above 2^-1021 the halfway points are the odd multiples of 2^-1074
        cases.append((operation, first, second))
    return cases


def describe_rounding(operation, first, second):
    """Where the exact result lies from the nearest odd multiple of 2^-1075, relative to it, and
    whether the two roundings give other than the double nearest to it."""
    value = abs(exact_result(operation, first, second))
    halfway = (2 * (value / Fraction(2) ** -1075 // 2) + 1) * Fraction(2) ** -1075
    distance = (value - halfway) / halfway
    where = "%s an odd multiple of 2^-1075 by 2^%.1f of it" % (
        "above" if distance > 0 else "below", math.log2(abs(distance)))
    if arithmetic_bits(operation, first, second) & ~(1 << 63) != nearest_bits(value):
        where += ", not nearest"
    return where


TEXT_FAMILIES = {"cut": cut_family, "band": band_family, "tie": tie_family,
                 "integer": integer_family}
# Families added later, written after the turning family, so that the rows and seeds of the
# earlier ones stay as they were.
LATER_TEXT_FAMILIES = {"below_normal": below_normal_family}


def describe_text(text):
    """Where the text's exact value lies from the nearest halfway point between two doubles, in
    units of 2^-75 of a double's unit, and whether the procedure's result is not the double
    nearest to it."""
    value = abs(text_value(text))
    e = floor_log2(value)
    unit = Fraction(2) ** (max(e, -1022) - 52)
    position = (value / unit) % 1 - Fraction(1, 2)
    if position == 0:
        where = "halfway"
    else:
        where = "%s halfway by 2^%.1f" % ("above" if position > 0 else "below",
                                          math.log2(abs(position) * 2**75))
    if (procedure_bits(text) & ~(1 << 63)) != nearest_bits(value):
        where += ", not nearest"
    return where


def describe_turning(bits):
    """Y - T for the integer T ending in 49995 next to the 18 digits' exact value Y, and
    whether the shown digits differ from those the exact value gives."""
    y, _ = exact_eighteen(bits)
    turning = round(y)
    where = "Y = ...%s %s %.1e" % (str(turning)[-5:], "+" if y >= turning else "-",
                                   abs(float(y - turning)))
    exact_thirteen = (y + 50005) // 10**5
    shown = procedure_text(bits).lstrip("-").replace(".", "").split("e")[0].lstrip("0")
    if not str(exact_thirteen).rstrip("0").startswith(shown.rstrip("0")):
        where += ", not as Y rounds"
    return where


def rows(count):
    """The rows of the C++ tables, one block per family."""
    random.seed(16)
    for family, make in TEXT_FAMILIES.items():
        print("// %s" % family)
        for text in make(count):
            print('{"%s", 0x%016X},  // %s' % (text, procedure_bits(text), describe_text(text)))
    print("// turning")
    for bits in turning_family(count):
        print('{0x%016X, "%s"},  // %s' % (bits, procedure_text(bits), describe_turning(bits)))
    for family, make in LATER_TEXT_FAMILIES.items():
        print("// %s" % family)
        for text in make(count):
            print('{"%s", 0x%016X},  // %s' % (text, procedure_bits(text), describe_text(text)))
    print("// rounding")
    names = {"*": "kMultiply", "/": "kDivide"}
    for operation, first, second in rounding_family(count):
        print("{Operation::%s, FromBits(0x%016X), FromBits(0x%016X), 0x%016X},  // %s" % (
            names[operation], first, second, arithmetic_bits(operation, first, second),
            describe_rounding(operation, first, second)))


def corpus(directory, count):
    """Writes the seeds, after removing those an earlier run wrote (FAMILY_NN)."""
    random.seed(1616)
    texts = os.path.join(directory, "text_to_number_paths")
    numbers = os.path.join(directory, "number_to_text_paths")
    families = list(TEXT_FAMILIES) + list(LATER_TEXT_FAMILIES) + ["turning"]
    written_before = re.compile(r"(%s)_[0-9][0-9]$" % "|".join(families))
    for folder in (texts, numbers):
        for name in os.listdir(folder):
            if written_before.match(name):
                os.remove(os.path.join(folder, name))
    for family, make in TEXT_FAMILIES.items():
        for index, text in enumerate(make(count)):
            with open(os.path.join(texts, "%s_%02d" % (family, index)), "w") as out:
                out.write(text)
    for index, bits in enumerate(turning_family(count)):
        with open(os.path.join(numbers, "turning_%02d" % index), "wb") as out:
            out.write(struct.pack("<Q", bits))
    for family, make in LATER_TEXT_FAMILIES.items():
        for index, text in enumerate(make(count)):
            with open(os.path.join(texts, "%s_%02d" % (family, index)), "w") as out:
                out.write(text)


def batch(calc, mode, lines):
    result = subprocess.run([calc, "--batch", mode], input="\n".join(lines) + "\n",
                            capture_output=True, text=True, check=True)
    return result.stdout.splitlines()


def check(calc):
    """The model against a build of quorvel-calc, on random inputs and on every family."""
    random.seed(7)
    texts = []
    for make in list(TEXT_FAMILIES.values()) + list(LATER_TEXT_FAMILIES.values()):
        texts += make(40)
    for _ in range(4000):
        digits = "".join(random.choice("0123456789") for _ in range(random.randint(1, 30)))
        texts.append("%se%d" % (digits, random.randint(-400, 400)))
    answers = batch(calc, "parse", [t.encode().hex() for t in texts])
    wrong = [t for t, a in zip(texts, answers) if int(a, 16) != procedure_bits(t)]
    numbers = turning_family(40) + [random.randrange(1, 0x7FF0000000000000) for _ in range(4000)]
    shown = batch(calc, "format", ["%016x" % b for b in numbers])
    wrong_texts = [b for b, s in zip(numbers, shown) if s != procedure_text(b)]
    print("parse: %d texts, %d differ %s" % (len(texts), len(wrong), wrong[:5]))
    print("format: %d doubles, %d differ %s" % (len(numbers), len(wrong_texts),
                                               ["%016x" % b for b in wrong_texts[:5]]))
    return 1 if wrong or wrong_texts else 0


def main(arguments):
    if len(arguments) >= 1 and arguments[0] == "rows":
        rows(int(arguments[1]) if len(arguments) > 1 else 8)
        return 0
    if len(arguments) == 2 and arguments[0] == "corpus":
        corpus(arguments[1], 16)
        return 0
    if len(arguments) == 2 and arguments[0] == "check":
        return check(arguments[1])
    print(__doc__, file=sys.stderr)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
