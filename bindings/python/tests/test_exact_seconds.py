"""Seconds given as a float, or as an exact fraction too long for 64 bits,
are brought to 64-bit terms by the core. The arithmetic the package did
itself before the core did it is kept here as the oracle: for many
floats (random bit patterns, times on and beside frame and half-frame
boundaries, subnormals, 2^53 and above, negative zero) and long
fractions, at the real rates and at odd given ones, the core's terms must
be the oracle's, or both must refuse."""

import json
import math
import pathlib
import random
import struct
import unittest
from fractions import Fraction

from tcconv import Duration, Timecode, _core
from tcconv._values import _rate_terms

INT64 = 2**63 - 1
DATA = (pathlib.Path(__file__).resolve().parents[3] / "tests" / "data"
        / "seconds.json")


class _TooBig(Exception):
    pass


def oracle_timecode(seconds, tctype, rate):
    num, den = seconds.numerator, seconds.denominator
    if -INT64 <= num <= INT64 and den <= INT64:
        return num, den
    if num < 0:
        return max(num // den, -INT64), 1
    facts = _core.type_facts(tctype)
    rate_num, rate_den = rate or facts["rate"]
    units = 2 * rate_num
    stretch, rest = divmod(num * units, den)
    stretch %= 2 * facts["day"] * rate_den
    moved = (Fraction(stretch, units) if not rest
             else Fraction(2 * stretch + 1, 2 * units))
    if moved.numerator > INT64 or moved.denominator > INT64:
        raise _TooBig
    return moved.numerator, moved.denominator


def oracle_duration(seconds, tctype, rate):
    num, den = seconds.numerator, seconds.denominator
    if -INT64 <= num <= INT64 and den <= INT64:
        return num, den
    sign = -1 if num < 0 else 1
    rate_num = (rate or _core.type_facts(tctype)["rate"])[0]
    units = 2 * rate_num
    stretch, rest = divmod(abs(num) * units, den)
    moved = (Fraction(stretch, units) if not rest
             else Fraction(2 * stretch + 1, 2 * units))
    if moved.numerator > INT64 or moved.denominator > INT64:
        raise _TooBig
    return sign * moved.numerator, moved.denominator


def from_bits(bits):
    return struct.unpack("<d", struct.pack("<Q", bits))[0]


def floats(rng):
    """The floats the property runs over."""
    out = [0.0, -0.0, 5e-324, -5e-324, 2.2250738585072014e-308,
           2.0**53, 2.0**53 + 2, 2.0**63, -(2.0**63), 2.0**64, 1e300,
           1.7976931348623157e308, 1e-30, 3603.6, 0.1]
    out += [from_bits(rng.getrandbits(64)) for _ in range(3000)]
    out += [from_bits(rng.getrandbits(52)) for _ in range(300)]  # subnormal
    out += [rng.uniform(0, 2.0**70) for _ in range(300)]
    out += [math.ldexp(rng.random(), rng.randint(-1074, 1023))
            for _ in range(500)]
    # On and beside frame and half-frame boundaries of 25 and 30000/1001.
    for k in range(0, 4000, 7):
        for t in (k / 25, k / 50, k * 1001 / 30000, k * 1001 / 60000):
            out += [t, math.nextafter(t, 0), math.nextafter(t, math.inf)]
    return [x for x in out if math.isfinite(x)]


# (type, rate) pairs: real rates, an odd given rate, a slow one, and one
# whose terms are so long that some times cannot be carried in 64 bits.
SETTINGS = [("pal", None), ("df", None), ("ndf60", None), ("film2398", None),
            ("pal", (30000, 1001)), ("ndf", (1, 4)),
            ("pal", (2**62 + 1, 3)), ("df", (3, 2**61 + 5))]


class CoreTermsAreTheOracles(unittest.TestCase):
    def check(self, value, exact, tctype, rate):
        for duration, oracle in ((False, oracle_timecode),
                                 (True, oracle_duration)):
            try:
                want = oracle(exact, tctype, rate)
            except _TooBig:
                want = None
            try:
                got = _core._seconds_terms(value, tctype, rate, duration)
            except ValueError as e:
                got = e
            if want is None:
                self.assertIsInstance(got, ValueError,
                                      (value, tctype, rate, duration))
                frames = abs(exact) * Fraction(*(rate or _core.type_facts(
                    tctype)["rate"]))
                if duration and frames >= 2**64:
                    self.assertTrue(str(got).startswith("frames out of the "
                                                        "64-bit range"), got)
            else:
                self.assertEqual(got, want, (value, tctype, rate, duration))

    def test_floats(self):
        rng = random.Random(24)
        values = floats(rng)
        for tctype, rate in SETTINGS:
            for x in values:
                self.check(x, Fraction(x), tctype, rate)

    def test_long_fractions(self):
        rng = random.Random(2024)
        for tctype, rate in SETTINGS:
            for _ in range(400):
                den = rng.getrandbits(rng.randint(1, 300)) + 1
                num = rng.getrandbits(rng.randint(0, 300))
                if rng.random() < 0.3:
                    num = -num
                exact = Fraction(num, den)
                value = (exact.numerator, exact.denominator)
                self.check(value, exact, tctype, rate)

    def test_not_finite_floats_are_refused(self):
        for x in (math.nan, math.inf, -math.inf):
            for duration in (False, True):
                with self.assertRaisesRegex(ValueError,
                                            "is not a finite number"):
                    _core._seconds_terms(x, "pal", None, duration)


class SharedSecondsTable(unittest.TestCase):
    """tests/data/seconds.json, which every layer reads: its rows through
    the public calls."""

    def test_rows(self):
        rows = json.loads(DATA.read_text())["cases"]
        for row in rows:
            with self.subTest(row=row):
                if "float" in row:
                    seconds = value = float(row["float"])
                else:
                    seconds = Fraction(int(row["num"]), int(row["den"]))
                    value = (seconds.numerator, seconds.denominator)
                cls = Duration if row["of"] == "duration" else Timecode
                rate = row.get("rate")
                if "reason" in row:
                    with self.assertRaises(ValueError) as caught:
                        cls.from_seconds(seconds, row["type"], rate=rate)
                    self.assertEqual(str(caught.exception), row["reason"])
                    continue
                terms = _core._seconds_terms(
                    value, row["type"], rate and _rate_terms(rate),
                    row["of"] == "duration")
                self.assertEqual([str(t) for t in terms], row["terms"])
                made = cls.from_seconds(seconds, row["type"], rate=rate)
                self.assertEqual(int(made), row["result"])


if __name__ == "__main__":
    unittest.main()
