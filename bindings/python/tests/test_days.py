"""Properties over whole days of counts and labels."""

import math
import multiprocessing
import os
import unittest
from array import array
from concurrent.futures import ProcessPoolExecutor
from fractions import Fraction

import tcconv
from tcconv import Timecode

import sweeps
from sweeps import swept

# The strict check itself, which check_label and Timecode.parse wrap: it
# gives the count and the reason in one call, so that millions of texts
# fit in seconds.
from tcconv._core import check as _check

COUNTED = ["film", "ndf", "df", "pal", "pal50", "df5994", "df5994b", "ndf60",
           "hundredths", "film2398", "df2398"]
# Labels per second and separator of each type, from the type table.
LABELS = {"film": 24, "ndf": 30, "df": 30, "pal": 25, "pal50": 50,
          "df5994": 60, "df5994b": 60, "ndf60": 60, "hundredths": 100,
          "film2398": 24, "df2398": 24}
SEPARATOR = {"film": "-", "ndf": ":", "df": ";", "pal": ".", "pal50": ".",
             "df5994": ";", "df5994b": ";", "ndf60": ":", "hundredths": "^",
             "film2398": "_", "df2398": "+"}


# The last count whose label reads back, where it is not the day's last:
# df5994b's labels read back only in the first minute.
LAST_LABEL = {"df5994b": 3599}


def day_of(name):
    """Frames in a value's day: the library's day, but for df2398 the 24
    hours of its labels, 1728 frames fewer (one label in 1200 skipped)."""
    return 2073600 - 1728 if name == "df2398" else tcconv.maximum(name) + 1


def is_label(name, h, m, s, f):
    """Whether HH:MM:SS<sep>FF with fields in range is a valid label."""
    if name == "df":
        return not (m % 10 and s == 0 and f < 2)
    if name == "df5994":
        return not (m % 10 and s == 0 and f < 4)
    if name == "df5994b":
        # Written with 4 labels dropped a minute and read with 2: only the
        # labels before the first drop read back as their own count.
        return h == 0 and m == 0
    if name == "df2398":
        return (((h * 60 + m) * 60 + s) * 24 + f) % 1200 != 1199
    return True


def sweep_hour(name, hour, minutes=range(60)):
    """Checks every label text of the given minutes of one hour. Returns
    (mismatches, counts of the valid texts in order)."""
    sep, labels = SEPARATOR[name], LABELS[name]
    tails = [(s, f, f"{s:02d}{sep}{f:02d}")
             for s in range(60) for f in range(labels)]
    bad, counts = [], []
    for m in minutes:
        prefix = f"{hour:02d}:{m:02d}:"
        for s, f, tail in tails:
            text = prefix + tail
            reason, count = _check(text, name, False, False)
            if (reason is None) != is_label(name, hour, m, s, f):
                bad.append((text, reason))
            elif reason is None:
                counts.append(count)
            elif not reason:
                bad.append((text, "empty reason"))
    return bad[:5], counts


def map_in_processes(func, jobs):
    """func over the jobs, spread over up to 4 processes where fork works."""
    workers = min(4, os.cpu_count() or 1)
    if workers < 2 or "fork" not in multiprocessing.get_all_start_methods():
        return [func(*job) for job in jobs]
    context = multiprocessing.get_context("fork")
    with ProcessPoolExecutor(workers, mp_context=context) as pool:
        return list(pool.map(func, *zip(*jobs)))


class LabelSweepTest(unittest.TestCase):
    def check_consecutive(self, name, counts, first=None):
        if first is not None:
            self.assertEqual(counts[:1], [first], name)
        gaps = [(a, b) for a, b in zip(counts, counts[1:]) if b != a + 1]
        self.assertEqual(gaps[:5], [], name)

    def test_every_label_text_of_the_drop_frame_types(self):
        """Every HH:MM:SS<sep>FF text over the field ranges of the swept
        hours: exactly the written labels pass, and they count 0, 1, ...
        to the day's end, without a gap within the hours swept."""
        names = ["df", "df5994", "df5994b", "df2398"]
        jobs = [(name, hour) for name in names for hour in sweeps.HOURS]
        results = map_in_processes(sweep_hour, jobs)
        for name in names:
            with self.subTest(type=name):
                runs = []
                for (job_name, hour), (bad, got) in zip(jobs, results):
                    if job_name == name:
                        self.assertEqual(bad, [], f"{name} hour {hour}")
                        runs.append(got)
                if sweeps.FULL:
                    runs = [sum(runs, [])]
                for run in runs:
                    self.check_consecutive(name, run)
                counts = sum(runs, [])
                self.assertEqual(counts[0], 0)
                self.assertEqual(counts[-1], LAST_LABEL.get(
                    name, day_of(name) - 1))

    def test_label_texts_of_the_other_types_by_stride(self):
        """Every 13th minute of the day (and the last), every text."""
        names = [n for n in COUNTED
                 if n not in ("df", "df5994", "df5994b", "df2398")]
        minutes = sorted(set(range(0, 1440, 13)) | {1439})
        for name in names:
            with self.subTest(type=name):
                per_minute = 60 * LABELS[name]
                for minute in minutes:
                    bad, counts = sweep_hour(name, minute // 60,
                                             [minute % 60])
                    self.assertEqual(bad, [])
                    self.check_consecutive(name, counts, minute * per_minute)


class RoundTripTest(unittest.TestCase):
    def test_every_count_formats_and_parses_back(self):
        """Each count's label in every form parses strictly to the count:
        whole days of the drop-frame types' suffixed and digits forms,
        a stride elsewhere."""
        forms = [({"suffix": True}, {}), ({"digits": True}, {"digits": True}),
                 ({"colons": True, "short": False}, {"colons": True})]
        for name in COUNTED:
            stride = 61
            day = day_of(name)
            for fmt, options in forms:
                if name == "df5994b" and fmt.get("suffix"):
                    continue  # no type letter to write
                with self.subTest(type=name, form=fmt):
                    bad = []
                    last = LAST_LABEL.get(name, day - 1)
                    for n in range(0, last + 1, stride):
                        text = Timecode(n, name).format(**fmt)
                        reason, count = _check(text, name,
                                               options.get("colons", False),
                                               options.get("digits", False))
                        if reason is not None or count != n:
                            bad.append((n, text, reason, count))
                            if len(bad) == 5:
                                break
                    self.assertEqual(bad, [])

    # Each form that format writes, as the keyword options of format.
    FORMS = [{}, {"short": True}, {"suffix": True}, {"colons": True},
             {"digits": True}, {"editor": True},
             {"short": True, "suffix": True, "editor": True}]

    def test_every_form_reads_back_with_the_options_that_wrote_it(self):
        """Every count of a day of df, df2398 and pal, in every form:
        format_many's labels read back by parse_many with the same
        options; Timecode(label, type, **options) and Timecode.parse on a
        stride; and a form read only when asked."""
        for name in ("df", "df2398", "pal"):
            counts = array("q", swept(day_of(name)))
            for fmt in self.FORMS:
                with self.subTest(type=name, form=fmt):
                    labels = tcconv.format_many(counts, name, **fmt)
                    self.assertEqual(tcconv.parse_many(labels, name, **fmt),
                                     counts)
                    for n in counts[::997]:
                        text = Timecode(n, name).format(**fmt)
                        self.assertEqual(Timecode(text, name, **fmt).count, n)
                        self.assertEqual(
                            Timecode.parse(text, name, **fmt).count, n)
        # The short and digits forms are read only where the caller says
        # so: 01000000 is also a count, 10:00;00 a label cut short.
        for text, fmt in (("10:00;00", {"short": True}),
                          ("01000000", {"digits": True})):
            with self.subTest(text=text):
                self.assertRaises(tcconv.InvalidTimecodeError,
                                  Timecode.parse, text, "df")
                self.assertEqual(
                    Timecode.parse(text, "df", **fmt),
                    Timecode(text, "df", **fmt))
        with self.assertRaises(TypeError):
            Timecode(107892, "df", short=True)
        with self.assertRaises(TypeError):
            Timecode(0, "df").format(editor=True, colons=True)

    def test_the_day_of_df2398_ends_at_its_last_label(self):
        last = Timecode(2071871, "df2398")
        self.assertEqual(str(last), "23:59:59+22")
        self.assertEqual(str(last + 1), "00:00:00+00")
        self.assertEqual(str(Timecode(0, "df2398") - 1), "23:59:59+22")
        with self.assertRaises(ValueError):
            Timecode(2071872, "df2398")


class ArithmeticTest(unittest.TestCase):
    def test_offsets_undo_and_differences_measure(self):
        for name in COUNTED:
            day = day_of(name)
            offsets = [1, -1, day - 1, -day, 17982, -107892, 10**12 + 7]
            with self.subTest(type=name):
                bad = []
                for n in list(range(0, day, 997)) + [day - 1]:
                    t = Timecode(n, name)
                    for k in offsets:
                        later = t + k
                        wrapped = (n + k) % day
                        if ((later - k) != t or later.count != wrapped
                                or later - t != wrapped - n
                                or (t - (-k)) != later):
                            bad.append((n, k))
                self.assertEqual(bad[:5], [])


class ConvertTest(unittest.TestCase):
    def exact(self, t, target):
        return t.seconds * tcconv.rate(target)

    def test_whole_day_from_pal_to_df(self):
        """Monotonic, bracketing and within half a frame, count by count,
        in integers: the df count of pal count n is n * 30000 / 25025."""
        a, b = 30000, 25025
        day = tcconv.maximum("df") + 1
        previous = -1
        bad = []
        for n in swept(tcconv.maximum("pal") + 1):
            t = Timecode(n, "pal")
            near = t.convert("df").count
            down = t.convert("df", "down").count
            if n * a < day * b:
                if (down != n * a // b or near < previous
                        or abs(2 * near * b - 2 * n * a) > b
                        or near - down not in (0, 1)):
                    bad.append(n)
                previous = near
            elif near != (2 * n * a + b) // (2 * b) % day:
                bad.append(n)
            if len(bad) == 5:
                break
        self.assertEqual(bad, [])

    def test_every_pair_by_stride(self):
        for source in COUNTED:
            for target in COUNTED:
                with self.subTest(source=source, target=target):
                    day = day_of(target)
                    bad = []
                    last = day_of(source) - 1
                    for n in list(range(0, last, 4999)) + [last]:
                        t = Timecode(n, source)
                        exact = self.exact(t, target)
                        got = [t.convert(target, r).count
                               for r in ("down", "nearest", "up")]
                        want = [math.floor(exact) % day,
                                math.floor(exact + Fraction(1, 2)) % day,
                                math.ceil(exact) % day]
                        if got != want:
                            bad.append((n, got, want))
                        # To a rate at least as high and back: the count.
                        if (tcconv.rate(target) >= tcconv.rate(source)
                                and exact < day
                                and t.convert(target).convert(source) != t):
                            bad.append((n, "round trip"))
                    self.assertEqual(bad[:5], [])


if __name__ == "__main__":
    unittest.main()
