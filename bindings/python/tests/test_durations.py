"""Durations and time ranges: the Python idiom over the core's values,
the verdicts of the shared table, and properties over whole days."""

import copy
import json
import os
import pickle
import random
import unittest
from array import array
from fractions import Fraction

import tcconv
from tcconv import (Duration, InvalidTimecodeError, TimeRange, Timecode,
                    format_many, parse_many)

import sweeps

COUNTED = ["film", "ndf", "df", "pal", "pal50", "df5994", "df5994b", "ndf60",
           "hundredths", "film2398", "df2398"]
# df5994b's labels are written with four labels dropped and read with two:
# they read back in the first minute of each day only.
READ_BACK_WITHIN = {"df5994b": 3600}
ROUNDINGS = ("nearest", "down", "up")
INT64_MIN, INT64_MAX = -2**63, 2**63 - 1

# The tables of verdicts that every layer reads: the shared one, and the
# one of durations and ranges where a tree still has it.
DATA = os.path.join(os.path.dirname(os.path.abspath(__file__)), os.pardir,
                    os.pardir, os.pardir, "tests", "data")
TABLES = [os.path.join(DATA, name)
          for name in ("refusals.json", "duration_refusals.json")]


def day(name):
    """Frames in a duration's day of the type, 24 hours of its labels."""
    return tcconv._core.type_facts(name)["day"]


class SharedTableTest(unittest.TestCase):
    """The rows of durations and ranges of the table that every layer
    reads, each through the Python call of its kind."""

    CALLS = {
        "duration": lambda t, x: Duration.parse(x, t).frames,
        "duration-frames": lambda t, x: Duration(x, t).format(),
        # Frames given as decimal text; Python takes them as an int.
        "frames": lambda t, x: Duration(int(x), t),
        "range": lambda t, x: TimeRange.parse(x, t),
        "range-between": lambda t, x: TimeRange.between(*x, t),
        "range-make": lambda t, x: TimeRange(Timecode(x[0], t), x[1]),
        "range-union": lambda t, x: TimeRange.parse(x[0], t).union(
            TimeRange.parse(x[1], t)),
        "range-intersection": lambda t, x: TimeRange.parse(
            x[0], t).intersection(TimeRange.parse(x[1], t)),
    }

    def test_every_row(self):
        cases = []
        for table in TABLES:
            if os.path.exists(table):
                with open(table, encoding="utf-8") as f:
                    cases += [c for c in json.load(f)["cases"]
                              if c["kind"] in self.CALLS]
        self.assertGreaterEqual({c["kind"] for c in cases},
                                set(self.CALLS) - {"frames"})
        for case in cases:
            with self.subTest(**{k: str(v) for k, v in case.items()}):
                call = self.CALLS[case["kind"]]
                if "reason" in case:
                    with self.assertRaises(ValueError) as caught:
                        call(case["type"], case["input"])
                    self.assertEqual(str(caught.exception), case["reason"])
                    if isinstance(caught.exception, InvalidTimecodeError):
                        self.assertEqual(caught.exception.reason,
                                         case["reason"])
                    continue
                got = call(case["type"], case["input"])
                if isinstance(got, TimeRange):
                    got = ([got.start.count, got.duration.frames]
                           if case["kind"] in ("range", "range-between")
                           else str(got))
                self.assertEqual(got, case["result"])


class DurationValueTest(unittest.TestCase):
    def test_peer_cases_read_and_write_back(self):
        # Durations that peers' users report: past a day, and negative.
        # label, type, frames, the label as the type writes it.
        for label, name, frames, written in [
                ("34:46:26;04", "df", 3751828, "34:46:26;04"),
                ("34:46:26:04", "ndf", 3755584, "34:46:26:04"),
                ("-17:23:13:02", "pal", -1564827, "-17:23:13.02"),
                ("-00:00:10;00", "df", -300, "-00:00:10;00"),
                ("1000:00:00:00", "film", 86400000, "1000:00:00-00")]:
            with self.subTest(label=label, type=name):
                d = Duration(label, name)
                self.assertEqual((d.frames, d.type._name_),
                                 (frames, name.upper()))
                self.assertEqual(Duration.parse(label, name), d)
                self.assertEqual((str(d), d.format(), f"{d:>15}"),
                                 (written, written, f"{written:>15}"))
                self.assertEqual(Duration(written, name), d)
                self.assertEqual(eval(repr(d)), d)

    def test_timecode_difference_is_a_signed_duration_that_acts_as_int(self):
        a, b = Timecode("00:59:50;00", "df"), Timecode("01:00:00;00", "df")
        self.assertEqual((a - b, b - a), (Duration(-300, "df"),
                                          Duration(300, "df")))
        # What callers of the int difference wrote keeps working.
        self.assertEqual(int(b - a), 300)
        self.assertTrue(b - a == 300 and 300 == b - a and b - a != 301)
        self.assertEqual(hash(b - a), hash(300))
        self.assertEqual(hash(a - b), hash(-300))
        self.assertEqual({b - a: "x"}[300], "x")
        self.assertLess(a - b, 0)
        self.assertEqual(sorted([b - a, 5, a - b]), [-300, 5, 300])
        # Where the difference served as a count or an index.
        self.assertEqual(Timecode(b - a, "df"), Timecode(300, "df"))
        self.assertEqual(len(range(b - a)), 300)
        self.assertEqual(format_many([b - a], "df"), ["00:00:10;00"])
        # No wrap at midnight, either way.
        first, last = Timecode(0, "df"), Timecode(2589407, "df")
        self.assertEqual((first - last).frames, -2589407)
        self.assertEqual(str(last - first), "23:59:59;29")

    def test_hash_matches_int_for_edge_frames(self):
        for n in (0, 1, -1, -2, 2**61 - 2, 2**61 - 1, 2**61, -(2**61),
                  INT64_MAX, INT64_MIN):
            self.assertEqual(hash(Duration(n, "pal")), hash(n), n)

    def test_timecode_moves_by_duration_within_the_day(self):
        t = Timecode("23:59:50;00", "df")
        self.assertEqual(str(t + Duration("00:00:20;00", "df")),
                         "00:00:10;00")
        self.assertEqual(str(Duration(600, "df") + t), "00:00:10;00")
        self.assertEqual(str(t - Duration("-01:00:00;00", "df")),
                         "00:59:50;00")
        # Many days later: the same label.
        self.assertEqual(t + Duration(30 * 2589408, "df"), t)
        self.assertIsInstance(t + Duration(1, "df"), Timecode)

    def test_arithmetic(self):
        d = Duration(3751828, "df")
        self.assertEqual(d + Duration(-28, "df"), Duration(3751800, "df"))
        self.assertEqual(d - 28, Duration(3751800, "df"))
        self.assertEqual(28 + d, Duration(3751856, "df"))
        self.assertEqual((-d, +d, abs(-d)), (Duration(-3751828, "df"), d, d))
        self.assertEqual((d * 2, 2 * d), (Duration(7503656, "df"),) * 2)
        # Floor division and divmod as for ints, the remainder with the
        # divisor's sign.
        for frames in (7, -7, 0):
            for divisor in (2, -2):
                x = Duration(frames, "pal")
                q, r = divmod(x, divisor)
                self.assertEqual((q.frames, r.frames),
                                 divmod(frames, divisor))
                self.assertEqual(x // divisor, frames // divisor)
                self.assertEqual((q.type, r.type), (x.type, x.type))
        self.assertFalse(Duration(0, "df"))
        self.assertTrue(Duration(-1, "df"))

    def test_arithmetic_refusals(self):
        df, pal = Duration(1, "df"), Duration(1, "pal")
        for call in (lambda: df + pal, lambda: df - pal, lambda: df < pal,
                     lambda: Timecode(0, "df") + pal,
                     lambda: Timecode(0, "df") - Timecode(0, "pal")):
            with self.assertRaises(TypeError) as caught:
                call()
            self.assertIn("expected a value of", str(caught.exception))
        # Other types are unequal, not an error; a Timecode is no duration.
        self.assertNotEqual(df, pal)
        self.assertNotEqual(Duration(0, "df"), Timecode(0, "df"))
        for call in (lambda: df * df, lambda: df // df, lambda: df * 1.5,
                     lambda: df + 1.0, lambda: 1 - Timecode(0, "df"),
                     lambda: df - Timecode(0, "df"), lambda: df * True):
            self.assertRaises(TypeError, call)
        big = Duration(INT64_MAX, "df")
        for call in (lambda: big + 1, lambda: big * 2,
                     lambda: -Duration(INT64_MIN, "df"),
                     lambda: abs(Duration(INT64_MIN, "df")),
                     lambda: Duration(INT64_MIN, "df") // -1):
            self.assertRaisesRegex(OverflowError, "64-bit range", call)
        self.assertRaisesRegex(ZeroDivisionError, "by zero",
                               lambda: divmod(big, 0))
        for frames in (2**63, -2**63 - 1, 2**100):
            self.assertRaisesRegex(ValueError, "64-bit range", Duration,
                                   frames, "df")
        self.assertRaises(TypeError, Duration, 1.0, "df")
        self.assertRaises(TypeError, Duration, True, "df")
        self.assertRaisesRegex(ValueError, "no frame count", Duration, 1,
                               "irig")

    def test_real_time(self):
        d = Duration(-300, "df")
        self.assertEqual(d.seconds, Fraction(-1001, 100))
        self.assertEqual(d.to_time_string(), "-00:00:10.010")
        self.assertEqual(Duration(2589408 * 2, "pal").to_time_string(",", 1),
                         "57:32:32,6")
        self.assertEqual(Duration(-1, "pal").to_time_string(places=0),
                         "-00:00:00")
        self.assertEqual(Duration(50, "pal").to_time_string(rate=50),
                         "00:00:01.000")
        # From a real time: the magnitude rounded, the sign put back.
        for seconds, rounding, frames in [(Fraction(-1, 50), "nearest", -1),
                                          (Fraction(-1, 50), "down", 0),
                                          (Fraction(-1, 50), "up", -1),
                                          (Fraction(1, 50), "down", 0),
                                          (Fraction(1, 50), "up", 1),
                                          (-90000, "nearest", -2250000)]:
            self.assertEqual(Duration.from_seconds(seconds, "pal",
                                                   rounding=rounding),
                             frames, (seconds, rounding))
            self.assertEqual(Duration.from_seconds(-seconds, "pal",
                                                   rounding=rounding),
                             -frames, (seconds, rounding))
        # A float's exact value, also one whose terms pass 64 bits.
        self.assertEqual(Duration.from_seconds(-1e-30, "df"), 0)
        self.assertEqual(Duration.from_seconds(0.02, "pal"), 1)
        self.assertRaisesRegex(ValueError, "64-bit range",
                               Duration.from_seconds, -1e300, "df")
        self.assertEqual(Duration.from_time_string("-26:00:00,5", "pal"),
                         -2340013)
        self.assertEqual(
            Duration.from_time_string("100:00:00", "df", rounding="down"),
            10789210)
        with self.assertRaises(InvalidTimecodeError):
            Duration.from_time_string("--00:00:01", "pal")
        # Every count of a stretch of durations reads back from its time.
        for n in range(-3000, 3000, 7):
            d = Duration(n, "df")
            self.assertEqual(Duration.from_seconds(d.seconds, "df"), d)
            self.assertEqual(Duration.from_time_string(
                d.to_time_string(places=9), "df"), d)

    def test_convert(self):
        d = Duration(-300, "df")
        self.assertEqual(d.convert("pal"), Duration(-250, "pal"))
        self.assertEqual(Duration(1, "df").convert("pal", "down"), 0)
        self.assertEqual(Duration(-1, "df").convert("pal", "up"), -1)
        self.assertEqual(Duration(30, "ndf").convert("ndf", rate=30,
                                                     to_rate=60), 60)
        # Past a day, unlike a Timecode's conversion.
        self.assertEqual(Duration(90000000, "pal").convert("film"), 86400000)
        self.assertRaises(ValueError, d.convert, "pal", "sideways")

    def test_json_pickle_copy(self):
        for d in (Duration(-300, "df"), Duration(INT64_MAX, "df2398"),
                  Duration(0, "pal")):
            data = d.to_json()
            self.assertEqual(set(data), {"duration", "type"})
            self.assertEqual(Duration.from_json(json.dumps(data)), d)
            self.assertEqual(Duration.from_json(data).type, d.type)
            self.assertEqual(pickle.loads(pickle.dumps(d)), d)
            self.assertEqual(copy.deepcopy(d).type, d.type)
        self.assertRaises(TypeError, Duration.from_json,
                          '{"duration": 300, "type": "df"}')
        self.assertRaisesRegex(ValueError, "'duration'", Duration.from_json,
                               '{"timecode": "00:00:10;00", "type": "df"}')
        self.assertRaises(InvalidTimecodeError, Duration.from_json,
                          '{"duration": "-00:00:00;00", "type": "df"}')


class TimeRangeValueTest(unittest.TestCase):
    def r(self, text, name="df"):
        return TimeRange.parse(text, name)

    def test_made_from_start_and_duration_or_in_and_out(self):
        start = Timecode("01:00:00;00", "df")
        shot = TimeRange(start, Duration(300, "df"))
        self.assertEqual(TimeRange(start, 300), shot)
        self.assertEqual(TimeRange.between(start, start + 300), shot)
        self.assertEqual(TimeRange.between("01:00:00;00", "01:00:10;00",
                                           "df"), shot)
        self.assertEqual(TimeRange.between(start, "01:00:10;00"), shot)
        self.assertEqual((shot.start, shot.end, shot.duration),
                         (start, start + 300, Duration(300, "df")))
        self.assertEqual(eval(repr(shot)), shot)
        self.assertEqual(hash(eval(repr(shot))), hash(shot))
        self.assertNotEqual(shot, TimeRange(start, 301))
        self.assertNotEqual(shot, TimeRange(Timecode(107892, "ndf"), 300))
        self.assertRaises(TypeError, lambda: shot < shot)
        # An out before the in crosses midnight; an equal one is empty.
        night = TimeRange.between("23:59:50;00", "00:00:10;00", "df")
        self.assertEqual((str(night), night.duration.frames),
                         ("23:59:50;00/24:00:10;00", 600))
        self.assertEqual(TimeRange.between(start, start).duration, 0)

    def test_refusals_of_making(self):
        start = Timecode(0, "df")
        self.assertRaises(TypeError, TimeRange, start, Duration(1, "pal"))
        self.assertRaises(TypeError, TimeRange, "00:00:00;00", 1)
        self.assertRaises(TypeError, TimeRange, start, 1.0)
        self.assertRaises(TypeError, TimeRange.between, start,
                          Timecode(0, "pal"))
        self.assertRaises(TypeError, TimeRange.between, Timecode(0, "pal"),
                          "00:00:01;00", "df")
        self.assertRaises(TypeError, TimeRange.between, "00:00:00;00",
                          "00:00:01;00")
        self.assertRaisesRegex(ValueError, "64-bit range", TimeRange,
                               Timecode(5, "df"), Duration(INT64_MAX, "df"))

    def test_contains_and_frames(self):
        night = self.r("23:59:59;28/24:00:00;01")
        inside = [str(t) for t in night.frames()]
        self.assertEqual(inside, ["23:59:59;28", "23:59:59;29",
                                  "00:00:00;00"])
        for count in (2589406, 2589407, 0):
            self.assertIn(Timecode(count, "df"), night)
        for count in (2589405, 1):
            self.assertNotIn(Timecode(count, "df"), night)
            self.assertFalse(night.contains(Timecode(count, "df")))
        self.assertFalse(night.contains(Timecode(0, "ndf")))
        self.assertEqual(list(self.r("01:00:00;00/01:00:00;00").frames()),
                         [])
        # A range of a day or more holds every frame.
        self.assertTrue(all(t in self.r("01:00:00;00/49:00:00;00")
                            for t in (Timecode(0, "df"),
                                      Timecode(107891, "df"))))
        self.assertRaises(TypeError, night.contains, 5)
        self.assertRaises(TypeError, lambda: "00:00:00;00" in night)

    def test_overlap_intersection_union_shift(self):
        a = self.r("01:00:00;00/01:00:10;00")
        b = self.r("01:00:05;00/01:00:20;00")
        c = self.r("01:00:10;00/01:00:20;00")
        self.assertTrue(a.overlaps(b) and b.overlaps(a))
        self.assertFalse(a.overlaps(c))  # touching holds no common frame
        self.assertEqual(str(a.intersection(b)), "01:00:05;00/01:00:10;00")
        self.assertEqual(str(a.union(b)), "01:00:00;00/01:00:20;00")
        self.assertEqual(a.union(c), b.union(a))
        night = self.r("23:59:50;00/24:00:10;00")
        self.assertEqual(str(night.union(self.r("00:00:10;00/00:00:20;00"))),
                         "23:59:50;00/24:00:20;00")
        # An offset that moves a list back by an hour, across midnight.
        hour = Duration("01:00:00;00", "df")
        self.assertEqual(str(a.shifted(-hour)), "00:00:00;00/00:00:10;00")
        self.assertEqual(str(a.shifted(-2 * hour)), "23:00:00;00/23:00:10;00")
        self.assertEqual(a.shifted(-300), self.r("00:59:50;00/01:00:00;00"))
        self.assertRaises(TypeError, a.shifted, Duration(1, "pal"))
        self.assertRaises(TypeError, a.union, a.convert("pal"))
        self.assertFalse(a.overlaps(a.convert("ndf")))
        self.assertRaises(TypeError, a.overlaps, "01:00:00;00/01:00:10;00")

    def test_text_json_pickle(self):
        for r in (self.r("23:59:50;00/24:00:10;00"),
                  self.r("01:00:00;00/01:00:00;00"),
                  TimeRange(Timecode(5, "pal"), Duration(10**12, "pal")),
                  TimeRange.between("00:00:00+00", "23:00:00+00", "df2398")):
            with self.subTest(r=str(r)):
                self.assertEqual(TimeRange.parse(r.format(), r.type), r)
                self.assertEqual(f"{r}", r.format())
                self.assertEqual(TimeRange.from_json(json.dumps(
                    r.to_json())), r)
                self.assertEqual(set(r.to_json()), {"range", "type"})
                self.assertEqual(pickle.loads(pickle.dumps(r)), r)
        self.assertRaises(TypeError, TimeRange.from_json,
                          '{"range": ["a", "b"], "type": "df"}')
        self.assertRaisesRegex(ValueError, "'range'", TimeRange.from_json,
                               '{"type": "df"}')

    def test_convert_keeps_touching_shots_touching(self):
        shots = ["01:00:00:00/01:00:00:07", "01:00:00:07/01:00:00:13",
                 "01:00:00:13/01:00:01:00"]
        for rounding in ROUNDINGS:
            converted = [self.r(s, "pal").convert("film", rounding)
                         for s in shots]
            for x, y in zip(converted, converted[1:]):
                self.assertEqual(x.end, y.start, rounding)
        self.assertEqual(
            self.r("01:00:00:00/01:00:10:00", "pal").convert("ndf", rate=25,
                                                             to_rate=30),
            self.r("01:00:00:00/01:00:10:00", "ndf"))
        self.assertRaises(ValueError, self.r("01:00:00;00/01:00:10;00")
                          .convert, "pal", "closest")


class ColumnTest(unittest.TestCase):
    def test_duration_columns_write_and_read_back(self):
        frames = [0, -1, 3751828, -300, INT64_MAX, INT64_MIN]
        labels = format_many(frames, "df", duration=True)
        self.assertEqual(labels, [Duration(n, "df").format() for n in frames])
        self.assertEqual(parse_many(labels, "df", duration=True),
                         array("q", frames))
        for column in (array("q", frames), array("Q", [0, 2**63 - 1]),
                       memoryview(array("b", [-1, 1]))):
            self.assertEqual(format_many(column, "df", duration=True),
                             [Duration(n, "df").format() for n in column])
        self.assertEqual(parse_many([b"-00:00:10;00"], "df", duration=True),
                         array("q", [-300]))

    def test_duration_column_refusals(self):
        for column in ([1, 2**63], array("Q", [1, 2**63])):
            with self.assertRaisesRegex(ValueError,
                                        r"counts\[1\]: frames out of the "
                                        "64-bit range"):
                format_many(column, "df", duration=True)
        with self.assertRaises(InvalidTimecodeError) as caught:
            parse_many(["00:00:10;00", "-00:00:00;00"], "df", duration=True)
        self.assertEqual((caught.exception.index, caught.exception.text),
                         (1, "-00:00:00;00"))
        self.assertEqual(caught.exception.reason, "-00:00:00;00: a duration "
                         "of no frames is written without a sign")
        # Past the first chunk, among labels read with the lock released.
        labels = ["00:00:10;00"] * 9000 + ["-00:01:00;00"]
        with self.assertRaises(InvalidTimecodeError) as caught:
            parse_many(labels, "df", duration=True)
        self.assertEqual(caught.exception.index, 9000)
        self.assertRaisesRegex(ValueError, r"counts\[9000\]", format_many,
                               [0] * 9000 + [2**64], "df", duration=True)
        self.assertRaisesRegex(TypeError, r"counts\[0\]", format_many,
                               [1.0], "df", duration=True)
        self.assertRaisesRegex(TypeError, r"labels\[0\]", parse_many,
                               [None], "df", duration=True)
        self.assertRaises(TypeError, format_many, "123", "df", duration=True)
        self.assertRaises(TypeError, parse_many, "12", "df", duration=True)
        # One form, read strictly: no option that names another.
        self.assertRaises(TypeError, format_many, [1], "df", duration=True,
                          short=True)
        for option in ({"errors": "coerce"}, {"strict": False},
                       {"editor": True}):
            self.assertRaises(TypeError, parse_many, ["00:00:00;00"], "df",
                              duration=True, **option)
        self.assertRaises(TypeError, format_many, [1], "df", duration=1)


class DurationDayTest(unittest.TestCase):
    """Every count of a day of two types as a duration, and samples up to
    30 days either way for every type, written and read back."""

    def round_trip(self, name, frames):
        labels = format_many(frames, name, duration=True)
        self.assertEqual(parse_many(labels, name, duration=True), frames,
                         name)
        return labels

    def test_every_count_of_a_day(self):
        for name in ("df", "df2398"):
            frames = array("q", sweeps.swept(day(name)))
            labels = self.round_trip(name, frames)
            negative = array("q", (-n for n in frames if n))
            self.round_trip(name, negative)
            # Within the day a duration's label is the value's label.
            step = 997 if sweeps.FULL else 1
            self.assertEqual(labels[::step], format_many(frames[::step],
                                                         name))

    def test_samples_up_to_thirty_days_of_every_type(self):
        rng = random.Random(26)
        for name in COUNTED:
            n = day(name)
            within = READ_BACK_WITHIN.get(name, n)
            # Magnitudes of up to 30 days, each day's edges among them.
            magnitudes = [rng.randrange(31) * n + rng.randrange(within)
                          for _ in range(20000)]
            magnitudes += [k * n + e for k in range(31) for e in (-1, 0, 1)
                           if 0 <= k * n + e and (within == n or e >= 0)]
            frames = [m * rng.choice((1, -1)) for m in magnitudes]
            labels = self.round_trip(name, array("q", frames))
            for f, label in zip(frames[:200], labels):
                self.assertEqual(Duration(label, name).frames, f)
                hours = abs(f) // n * 24 + int(tcconv.format_many(
                    [abs(f) % n], name)[0][:2])
                self.assertEqual(label.lstrip("-").split(":")[0],
                                 f"{hours:02d}")


class RangeAdjacencyTest(unittest.TestCase):
    """A list of adjacent ranges that fills a day, converted between every
    two types in every rounding, stays free of gaps and overlaps."""

    def test_random_partitions_of_a_day(self):
        rng = random.Random(2026)
        for source in COUNTED:
            n = day(source)
            for target in COUNTED:
                cuts = sorted(rng.sample(range(1, n), 40))
                # Include ranges of one frame and empty ones.
                cuts += [cuts[-1] + 1] if cuts[-1] + 1 < n else []
                cuts = sorted(cuts + [cuts[3]])
                bounds = [0] + cuts + [n]
                ranges = [TimeRange(Timecode(a, source), b - a)
                          for a, b in zip(bounds, bounds[1:])]
                for rounding in ROUNDINGS:
                    with self.subTest(source=source, target=target,
                                      rounding=rounding):
                        out = [r.convert(target, rounding) for r in ranges]
                        self.assertEqual(
                            out[0].start,
                            ranges[0].start.convert(target, rounding))
                        for x, y in zip(out, out[1:]):
                            self.assertEqual(x.end, y.start)
                        self.assertTrue(all(r.duration >= 0 for r in out))
                        total = sum(r.duration.frames for r in out)
                        self.assertEqual(total, Duration(n, source).convert(
                            target, rounding).frames)


if __name__ == "__main__":
    unittest.main()
