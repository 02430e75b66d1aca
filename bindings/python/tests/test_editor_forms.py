"""The forms editors type and expect: type spellings, decimal rates, values
made from labels, their fields, JSON and clock time."""

import json
import pickle
import random
import unittest
from decimal import Decimal
from fractions import Fraction
from math import ceil, floor

import tcconv
from tcconv import Flag, InvalidTimecodeError, Timecode, Type

import test_days
from sweeps import swept

# The core's refusal of a spelling, written out once by hand.
UNKNOWN_2996 = (
    "unknown type '29.96'; expected a name in any case (film, ndf, df, "
    "pal, pal50, df5994, df5994b, ndf60, hundredths, irig, film2398, "
    "df2398) or a rate (24, 30, 29.97ndf, 29.97, 29.97df, 25, 50, 59.94, "
    "59.94df, 60, 23.976, 23.98, 23.98df)")


class SpellingTest(unittest.TestCase):
    # Each spelling and the one type it names.
    SPELT = [
        ("df", Type.DF), ("DF", Type.DF), ("Df", Type.DF),
        ("PAL", Type.PAL), ("Film2398", Type.FILM_2398),
        ("DF2398", Type.FILM_2398_DF), ("NDF60", Type.NDF_720P),
        ("24", Type.FILM), ("25", Type.PAL), ("30", Type.NDF),
        ("50", Type.PAL_720P), ("60", Type.NDF_720P),
        ("23.976", Type.FILM_2398), ("23.98", Type.FILM_2398),
        ("29.97", Type.DF), ("59.94", Type.DF_720P),
        ("29.97df", Type.DF), ("29.97DF", Type.DF), ("29.97ndf", Type.NDF),
        ("59.94df", Type.DF_720P), ("23.98df", Type.FILM_2398_DF),
        # Trailing zeros in a rate's places read the same.
        ("29.970", Type.DF), ("25.0", Type.PAL), ("23.9800df",
                                                  Type.FILM_2398_DF),
    ]
    UNKNOWN = ["29.96", "30df", "2997", "", " df", "df ", "dropframe",
               "23.97", "auto", "25.", "29.97.0", "\u0444"]

    def test_each_spelling_names_one_type(self):
        for spelling, tctype in self.SPELT:
            with self.subTest(spelling=spelling):
                t = Timecode(1800, spelling)
                self.assertIs(t.type, tctype)
                self.assertEqual(tcconv.rate(spelling), tcconv.rate(tctype))
                self.assertEqual(tcconv.to_text(1800, spelling),
                                 tcconv.to_text(1800, tctype))
                self.assertEqual(tcconv.format_many([1800], spelling),
                                 [str(t)])
                self.assertEqual(t.convert(spelling), t)

    def test_unknown_spellings_list_the_choices(self):
        with self.assertRaises(ValueError) as caught:
            Timecode(0, "29.96")
        self.assertEqual(str(caught.exception), UNKNOWN_2996)
        choices = UNKNOWN_2996.partition("; ")[2]
        for spelling in self.UNKNOWN:
            for call in (lambda: Timecode(0, spelling),
                         lambda: Timecode("00:00:00:00", spelling),
                         lambda: tcconv.to_text(0, spelling),
                         lambda: tcconv.is_valid("00:00:00:00", spelling),
                         lambda: tcconv.parse_many([], spelling),
                         lambda: Timecode(0, "df").convert(spelling)):
                with self.subTest(spelling=spelling), \
                        self.assertRaises(ValueError) as caught:
                    call()
                self.assertIs(type(caught.exception), ValueError)
                self.assertTrue(str(caught.exception).startswith(
                    "unknown type '"), caught.exception)
                self.assertTrue(str(caught.exception).endswith(choices))

    def test_irig_in_any_case_has_no_count(self):
        for spelling in ("irig", "IRIG"):
            with self.subTest(spelling=spelling):
                with self.assertRaisesRegex(ValueError,
                                            "^irig has no frame count$"):
                    Timecode(0, spelling)
                self.assertEqual(tcconv.check_label("00:00:00.00", spelling),
                                 "irig has no frame count")

    def test_a_raw_type_word_is_a_type(self):
        word = Type.DF | Flag.SEPARATORS | Flag.FULL
        self.assertEqual(tcconv.to_text(107892, word), "01:00:00;00")
        self.assertEqual(tcconv.to_text(107892, int(word)), "01:00:00;00")
        self.assertEqual(tcconv.to_text(107892, word, Flag.SUFFIX),
                         "01:00:00;00 D")
        self.assertEqual(tcconv.from_text("01:00:00;00", Type.DF | Flag.FULL),
                         107892)
        self.assertEqual(tcconv.maximum(Type.PAL | Flag.EXTENDED),
                         tcconv.maximum(Type.PAL, Flag.EXTENDED))
        # A value's type is a type code: a word with flags names none.
        with self.assertRaisesRegex(ValueError, "^unknown type '131076';"):
            Timecode(0, Type.DF | Flag.FULL)

    def test_decimal_rates(self):
        ndf = Timecode(108000, "ndf")  # 3600 s at 30, 3603.6 s at 29.97
        cases = [
            (23.976, Fraction(24000, 1001)), (23.98, Fraction(24000, 1001)),
            (29.97, Fraction(30000, 1001)), (59.94, Fraction(60000, 1001)),
            (47.952, Fraction(48000, 1001)), (119.88, Fraction(120000, 1001)),
            (30.0, Fraction(30)), (25.0, Fraction(25)),
            (Decimal("29.97"), Fraction(30000, 1001)), ("23.976",
                                                        Fraction(24000, 1001)),
        ]
        for given, exact in cases:
            with self.subTest(rate=given):
                self.assertEqual(ndf.convert("ndf", to_rate=given),
                                 ndf.convert("ndf", to_rate=exact))
                self.assertEqual(ndf.to_time_string(rate=given),
                                 ndf.to_time_string(rate=exact))
        refused = [(29.5, "^rate 29.5 is neither a whole number"),
                   (23.96, "^rate 23.96 is neither"),
                   (0.0, "^rate 0 is neither"), (-25.0, "^rate -25 is"),
                   (float("nan"), "^rate nan is"), ("2.5.0", "^rate '2.5.0' is not N, N/D")]
        for given, message in refused:
            with self.subTest(rate=given), \
                    self.assertRaisesRegex(ValueError, message):
                ndf.convert("pal", rate=given)


class ValueIdiomTest(unittest.TestCase):
    def test_made_from_a_label(self):
        cases = [
            (("01:00:00;00", "df"), 107892),
            (("01:00:00:00", "df"), 107892),  # ':' before any type's frames
            (("10:00:00:00", "PAL"), 900000),
            (("10:00:00.00", "25"), 900000),
            (("00:00:01_00", "23.976"), 24),
            (("00:00:01:00", "23.976"), 24),
            ((b"01:00:00;00", "29.97"), 107892),
            ((bytearray(b"01:00:00;00 D"), Type.DF), 107892),
        ]
        for args, count in cases:
            with self.subTest(args=args):
                t = Timecode(*args)
                self.assertEqual(t.count, count)
                self.assertEqual(t, Timecode.parse(*args))
                self.assertEqual(pickle.loads(pickle.dumps(t)), t)

    def test_refused_labels_give_the_core_reason(self):
        cases = [
            (("00:01:00;00", "df"),
             "00:01:00;00 is skipped in df; the next label is 00:01:00;02"),
            (("00:01:00:00", "29.97"),
             "00:01:00:00 is skipped in df; the next label is 00:01:00:02"),
            (("01:00:00/00", "df"),
             "expected ';' or ':' before the frames of df, got '/'"),
            (("01:00:00.00", "df"), "type mark '.' names pal, not df"),
            (("1:00:00;00", "df"), "not a full label: expected HH:MM:SS;FF"),
            (("01:00:00;00", "irig"), "irig has no frame count"),
        ]
        for args, reason in cases:
            with self.subTest(args=args):
                with self.assertRaises(InvalidTimecodeError) as caught:
                    Timecode(*args)
                self.assertEqual(caught.exception.reason, reason)
                self.assertEqual(caught.exception.text, args[0])

    def test_fields_int_and_format(self):
        cases = [
            (Timecode(107892, "df"), (1, 0, 0, 0), "01:00:00;00"),
            (Timecode(1800, "df"), (0, 1, 0, 2), "00:01:00;02"),
            (Timecode(2589407, "df"), (23, 59, 59, 29), "23:59:59;29"),
            (Timecode(2071871, "df2398"), (23, 59, 59, 22), "23:59:59+22"),
            (Timecode(8639999, "hundredths"), (23, 59, 59, 99),
             "23:59:59^99"),
            (Timecode(5183999, "ndf60"), (23, 59, 59, 59), "23:59:59:59"),
        ]
        for t, fields, label in cases:
            with self.subTest(label=label):
                self.assertEqual(t.fields, fields)
                self.assertEqual(t.fields._fields,
                                 ("hours", "minutes", "seconds", "frames"))
                self.assertEqual(t.fields.frames, fields[3])
                self.assertEqual(int(t), t.count)
                self.assertEqual(f"{t}", label)
                self.assertEqual(f"{t:>14}", "   " + label)
                self.assertEqual(f"{t:*^15}", "**" + label + "**")
                self.assertEqual(f"{t:<12}|", label + " |")
        with self.assertRaises(ValueError):
            format(Timecode(0, "df"), "d")  # a format no str takes

    def test_fields_over_a_day_match_the_label(self):
        for name in ("df", "df2398"):
            with self.subTest(type=name):
                for n in range(0, test_days.day_of(name), 7):
                    t = Timecode(n, name)
                    h, m, s, f = t.fields
                    label = str(t)
                    if (int(label[:2]), int(label[3:5]), int(label[6:8]),
                            int(label[9:])) != (h, m, s, f):
                        self.fail(f"{label}: {t.fields}")

    def test_arithmetic_with_labels(self):
        t = Timecode("01:00:00;00", "df")
        cases = [
            (t + "00:00:10;00", "01:00:10;00"),
            (t + "00:00:10:00", "01:00:10;00"),
            ("00:00:10;00" + t, "01:00:10;00"),
            (t - "00:00:10;00", "00:59:50;00"),
            (t + b"00:01:00;02", "01:01:00;02"),
            (Timecode(0, "df") - "00:00:00;01", "23:59:59;29"),
            (Timecode("23:59:59.24", "pal") + "00:00:00.01", "00:00:00.00"),
            (t + Timecode(300, "df"), "01:00:10;00"),
            (t - Timecode(300, "df"), 107592),
        ]
        for got, want in cases:
            with self.subTest(want=want):
                self.assertEqual(got if isinstance(want, int) else str(got),
                                 want)
        refused = [
            (lambda: t + "00:01:00;00", InvalidTimecodeError,
             "^00:01:00;00 is skipped in df; the next label is 00:01:00;02$"),
            (lambda: t - "00:00:10.00", InvalidTimecodeError,
             "^type mark '.' names pal, not df$"),
            (lambda: t + "", InvalidTimecodeError, "^not a full label"),
            (lambda: t + Timecode(1, "pal"), TypeError,
             "^expected a value of df, got one of pal$"),
            (lambda: t - Timecode(1, "ndf"), TypeError,
             "^expected a value of df, got one of ndf$"),
            (lambda: "00:00:10;00" - t, TypeError, "unsupported operand"),
            (lambda: t + 1.5, TypeError, "unsupported operand"),
        ]
        for op, error, message in refused:
            with self.subTest(message=message), \
                    self.assertRaisesRegex(error, message):
                op()

    def test_json_reads_back(self):
        t = Timecode(107892, "df")
        self.assertEqual(json.dumps(t.to_json()),
                         '{"timecode": "01:00:00;00", "type": "df"}')
        for name in test_days.COUNTED:
            day = test_days.day_of(name)
            with self.subTest(type=name):
                for n in (0, 1, day // 3, day - 1):
                    v = Timecode(n, name)
                    if not tcconv.is_valid(str(v), name):
                        continue  # df5994b writes labels it cannot read
                    self.assertEqual(
                        Timecode.from_json(json.dumps(v.to_json())), v)
                    self.assertEqual(Timecode.from_json(v.to_json()), v)
        self.assertEqual(
            Timecode.from_json({"timecode": "01:00:00:00", "type": "29.97"}),
            t)
        refused = [
            ({"timecode": "00:01:00;00", "type": "df"}, InvalidTimecodeError,
             "^00:01:00;00 is skipped in df"),
            ({"timecode": "01:00:00;00"}, ValueError, "needs 'type'$"),
            ({}, ValueError, "needs 'timecode' and 'type'$"),
            ('["01:00:00;00", "df"]', TypeError, "not list"),
            ({"timecode": "01:00:00;00", "type": "x"}, ValueError,
             "^unknown type 'x'"),
            ("{", ValueError, "Expecting"),
            (42, TypeError, "not int"),
        ]
        for data, error, message in refused:
            with self.subTest(data=data), \
                    self.assertRaisesRegex(error, message):
                Timecode.from_json(data)


class ClockTimeTest(unittest.TestCase):
    def test_every_count_of_a_day_reads_back(self):
        """Three places hold a frame of 25 or 29.97 to well within half a
        frame, so the nearest frame read back is the count written."""
        for name in ("pal", "df"):
            with self.subTest(type=name):
                bad = []
                for n in swept(test_days.day_of(name)):
                    text = Timecode(n, name).to_time_string()
                    back = Timecode.from_time_string(text, name).count
                    if back != n:
                        bad.append((n, text, back))
                        if len(bad) == 5:
                            break
                self.assertEqual(bad, [])

    def test_forms_written(self):
        cases = [
            (Timecode(108000, "ndf"), {}, "01:00:03.600"),
            (Timecode(108000, "ndf"), {"rate": 30}, "01:00:00.000"),
            (Timecode(37, "pal"), {"decimal": ","}, "00:00:01,480"),
            (Timecode(37, "pal"), {"places": 1}, "00:00:01.5"),
            (Timecode(37, "pal"), {"places": 0}, "00:00:01"),
            (Timecode(1, "df"), {"places": 9}, "00:00:00.033366667"),
            (Timecode(1, "df"), {"places": 4, "decimal": ","}, "00:00:00,0334"),
            (Timecode(2591999, "ndf"), {}, "24:01:26.367"),
            (Timecode(2589407, "df"), {}, "23:59:59.880"),
            (Timecode(24, "film2398"), {"rate": "24"}, "00:00:01.000"),
            (Timecode(24, "film2398"), {}, "00:00:01.001"),
        ]
        for t, options, text in cases:
            with self.subTest(text=text):
                self.assertEqual(t.to_time_string(**options), text)
        refused = [
            ({"decimal": ";"}, ValueError,
             "^decimal mark ';' is neither '.' nor ','$"),
            ({"decimal": ".."}, ValueError, "one character"),
            ({"decimal": 46}, TypeError, "decimal must be a str"),
            ({"places": 10}, ValueError, "^places 10 out of range 0-9$"),
            ({"places": -1}, ValueError, "places"),
            ({"places": 2.0}, TypeError, "places"),
            ({"rate": 0}, ValueError, "not positive"),
        ]
        for options, error, message in refused:
            with self.subTest(options=options), \
                    self.assertRaisesRegex(error, message):
                Timecode(1, "df").to_time_string(**options)

    def test_forms_read(self):
        cases = [
            ("01:00:03.600", "ndf", {}, 108000),
            ("01:00:03,6", "ndf", {}, 108000),
            ("01:00:00", "ndf", {"rate": 30}, 108000),
            ("00:00:01,5", "29.97", {}, 45),
            ("00:00:01.48", "25", {}, 37),
            ("00:00:00.02", "pal", {}, 1),  # half a frame goes up
            ("00:00:00.02", "pal", {"rounding": "down"}, 0),
            ("00:00:00.001", "pal", {"rounding": "up"}, 1),
            ("24:00:00.000", "pal", {}, 0),  # wraps into the day
            ("100:00:00", "pal", {}, 360000 * 25 % 2160000),
            ("00:00:00.000000001", "df", {"rounding": "up"}, 1),
        ]
        for text, name, options, count in cases:
            with self.subTest(text=text, **options):
                self.assertEqual(
                    Timecode.from_time_string(text, name, **options).count,
                    count)
        shape = ("not a clock time: expected HH:MM:SS.mmm or HH:MM:SS,mmm "
                 "(up to 9 places)")
        refused = [
            ("1:00:00.000", shape), ("01:00:00.", shape),
            ("01:00:00.0000000001", shape), ("01:00:00;00", shape),
            (" 01:00:00", shape), ("", shape),
            ("00:60:00", "minutes 60 out of range 00-59"),
            ("00:00:60.5", "seconds 60 out of range 00-59"),
        ]
        for text, reason in refused:
            with self.subTest(text=text):
                with self.assertRaises(InvalidTimecodeError) as caught:
                    Timecode.from_time_string(text, "pal")
                self.assertEqual(caught.exception.reason, reason)
                self.assertEqual(caught.exception.text, text)
        with self.assertRaisesRegex(ValueError, "rounding"):
            Timecode.from_time_string("00:00:00", "pal", rounding="half")

    def test_from_seconds_rounds_as_exact_arithmetic(self):
        rng = random.Random(18)
        rates = [("pal", None, Fraction(25)),
                 ("df", None, Fraction(30000, 1001)),
                 ("film2398", None, Fraction(24000, 1001)),
                 ("ndf", 30, Fraction(30)),
                 ("df5994", 59.94, Fraction(60000, 1001))]
        for name, given, exact_rate in rates:
            day = test_days.day_of(name)
            # Random times of a few days, and exact frame and half-frame
            # times with their neighbours, which decide the rounding.
            times = [Fraction(rng.randrange(3 * 86400 * 10**6), 10**6)
                     for _ in range(300)]
            for k in (0, 1, 1799, 1800, day - 1, day):
                edge = Fraction(2 * k + 1, 2) / exact_rate
                times += [k / exact_rate, edge, edge - Fraction(1, 10**12),
                          edge + Fraction(1, 10**12)]
            inputs = []
            for s in times:
                inputs += [s, Decimal(s.numerator) / Decimal(s.denominator)
                           if s.denominator in (1, 10**6) else s,
                           float(s)]
                if s.denominator == 1:
                    inputs.append(int(s))
            inputs += [0.0005, 1e-300, 5e-324, 1e15 + 0.5, 2.0**70]
            for seconds in inputs:
                exact = Fraction(seconds) * exact_rate
                want = {"nearest": floor(exact + Fraction(1, 2)),
                        "down": floor(exact), "up": ceil(exact)}
                for rounding, frame in want.items():
                    got = Timecode.from_seconds(seconds, name,
                                                rounding=rounding,
                                                rate=given).count
                    if got != frame % day:
                        self.fail(f"{name} {seconds!r} {rounding}: got "
                                  f"{got}, expected {frame % day}")

    def test_from_seconds_refused(self):
        cases = [
            (-1, ValueError, "^seconds -1 is negative; expected a time from "
             "midnight$"),
            (Fraction(-1, 2), ValueError, "^seconds -1/2 is negative"),
            (-1e-30, ValueError, "is negative"),
            (float("nan"), ValueError, "not a finite number"),
            (float("inf"), ValueError, "not a finite number"),
            (Decimal("NaN"), ValueError, "not a finite number"),
            ("1.5", TypeError, "seconds must be"),
            (True, TypeError, "seconds must be"),
            (None, TypeError, "seconds must be"),
        ]
        for seconds, error, message in cases:
            with self.subTest(seconds=seconds), \
                    self.assertRaisesRegex(error, message):
                Timecode.from_seconds(seconds, "pal")
        with self.assertRaisesRegex(ValueError, "irig has no frame count"):
            Timecode.from_seconds(1, "irig")
        with self.assertRaisesRegex(ValueError, "^rate 29.5 is neither"):
            Timecode.from_seconds(1, "df", rate=29.5)


if __name__ == "__main__":
    unittest.main()
