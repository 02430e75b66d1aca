"""The tool's durations and time ranges through the built binary: to-tc
--duration and to-frames --duration, diff's duration read back, add's
signed amount, and the span commands.

Run as: durations_test.py PATH_TO_TCCONV SOURCE_DIR [TEST...], or with
TCCONV_CLI and TCCONV_SOURCE_DIR set, as python3 -m unittest
durations_test[.CLASS[.METHOD]] in this folder. The whole-day sweeps take
the first and the last hour of the day under TCCONV_SWEEP=short.
"""
import json
import random
import re
import unittest

import tool_run
from tool_run import FULL_SWEEP, out, run

# Each type's real rate, as num/den frames per second.
RATES = {
    "film": (24, 1), "ndf": (30000, 1001), "df": (30000, 1001),
    "pal": (25, 1), "pal50": (50, 1), "df5994": (60000, 1001),
    "ndf60": (60, 1), "hundredths": (100, 1), "film2398": (24000, 1001),
    "df2398": (24000, 1001),
}
THIRTY_DAYS = 30


def day_of(type_name):
    """The frames of one day of the type's labels, after the last count
    that to-tc writes (df2398's day ends at its last label)."""
    _, _, err = run("to-tc", "-t", type_name, "4294967295")
    return int(re.search(r"out of range 0-(\d+)", err).group(1)) + 1


def swept(day):
    if FULL_SWEEP:
        return range(day)
    hour = day // 24
    return [*range(hour), *range(day - hour, day)]


def duration_label(frames, day, labels):
    """The duration label worked out here from the labels of one day:
    the label of |frames| mod day with 24 hours added per whole day."""
    days, within = divmod(abs(frames), day)
    label = labels[within]
    hours = days * 24 + int(label[:2])
    return f"{'-' if frames < 0 else ''}{hours:02d}{label[2:]}"


def rescale(count, src, dst, rounding):
    """count frames at src as frames at dst, rounded: count * src_den *
    dst_num / (src_num * dst_den)."""
    k = RATES[src][1] * RATES[dst][0]
    q = RATES[src][0] * RATES[dst][1]
    if rounding == "down":
        return count * k // q
    if rounding == "up":
        return -(-count * k // q)
    return (2 * count * k + q) // (2 * q)


class DurationDays(unittest.TestCase):
    """Every count of a day and samples up to 30 days either side, written
    by to-tc --duration, match the label worked out from the day's labels
    and read back with to-frames --duration."""

    def assert_days(self, type_name):
        day = day_of(type_name)
        labels = out("to-tc", "-t", type_name,
                     stdin="\n".join(map(str, range(day))))
        self.assertEqual(len(labels), day)
        rng = random.Random(type_name)
        span = THIRTY_DAYS * day
        samples = [rng.randrange(-span, span + 1) for _ in range(20000)]
        # Each whole day either side, the frames beside it, and the ends.
        samples += [k * day + e for k in range(-THIRTY_DAYS, THIRTY_DAYS + 1)
                    for e in (-1, 0, 1)]
        counts = [*swept(day), *(-c for c in swept(day) if c), *samples]
        written = out("to-tc", "--duration", "-t", type_name,
                      stdin="\n".join(map(str, counts)))
        self.assertEqual(written, [duration_label(c, day, labels)
                                   for c in counts])
        read = out("to-frames", "--duration", "-t", type_name,
                   stdin="\n".join(written))
        self.assertEqual(read, [str(c) for c in counts])
        # Without --type the mark before the frames names the type.
        if type_name in ("df", "pal", "df2398"):
            self.assertEqual(out("to-frames", "--duration",
                                 stdin="\n".join(written[-2000:])),
                             read[-2000:])
        return day, labels

    def assert_extended_agrees(self, type_name, day, seed):
        # Where the C library writes a count past the day with
        # TC_EXTENDED without clamping it (below 99 hours and below
        # 10789200, 100 hours of df; and the last count of 100 hours), it
        # writes the duration's label; to-tc --extended refuses the counts
        # it clamps.
        hour = day // 24
        keep = min(99 * hour, 10789200)
        counts = [*range(day - 10, day + 10), keep - 1, 100 * hour - 1,
                  *random.Random(seed).sample(range(day, keep), 3000)]
        self.assertEqual(out("to-tc", "-t", type_name, "--extended",
                             stdin="\n".join(map(str, counts))),
                         out("to-tc", "-t", type_name, "--duration",
                             stdin="\n".join(map(str, counts))))
        for count in (keep, 100 * hour - 2, 100 * hour):
            with self.subTest(type=type_name, count=count):
                code, stdout, err = run("to-tc", "-t", type_name,
                                        "--extended", str(count))
                self.assertEqual((code, stdout), (1, "\n"))
                self.assertIn(f"count {count} out of range 0-", err)

    def test_df(self):
        day, _ = self.assert_days("df")
        self.assert_extended_agrees("df", day, 1)

    def test_pal(self):
        day, _ = self.assert_days("pal")
        self.assert_extended_agrees("pal", day, 2)

    def test_df2398(self):
        # Its day is the 2071872 labels that read back, not the C
        # library's 2073600 frames.
        day = self.assert_days("df2398")[0]
        self.assertEqual(day, 2071872)
        self.assertEqual(out("to-tc", "-t", "df2398", "--duration", "2071872"),
                         ["24:00:00+00"])

    def test_ndf_and_df5994(self):
        self.assert_days("ndf")
        day = self.assert_days("df5994")[0]
        self.assert_extended_agrees("df5994", day, 3)

    def test_diff_reads_back_over_a_day(self):
        # From every label to a fixed one and back: the printed duration
        # reads back as the printed frames.
        day = day_of("df")
        labels = out("to-tc", "-t", "df",
                     stdin="\n".join(map(str, swept(day))))
        pivot = "13:00:00;00"
        pairs = [f"{label} {pivot}" for label in labels]
        pairs += [f"{pivot} {label}" for label in labels]
        frames, durations = zip(*(line.split(" ")
                                  for line in out("diff", "-t", "df",
                                                  stdin="\n".join(pairs))))
        self.assertEqual(out("to-frames", "--duration", "-t", "df",
                             stdin="\n".join(durations)), list(frames))


class DurationCases(unittest.TestCase):
    """The peers' documented durations, add's signed amounts, and what
    --duration refuses to combine with."""

    def test_peer_durations(self):
        for type_name, frames, label in [
                ("df", 3751828, "34:46:26;04"),
                ("ndf", -1877792, "-17:23:13:02"),
                ("df", -300, "-00:00:10;00"),
                ("pal", 0, "00:00:00.00"),
                ("film", 24 * 3600 * 1000, "1000:00:00-00"),
                ("ndf", -2 ** 63, "-85401592933840:31:00:08"),
                ("ndf", 2 ** 63 - 1, "85401592933840:31:00:07")]:
            with self.subTest(label=label):
                self.assertEqual(out("to-tc", "--duration", "-t", type_name,
                                     "--", str(frames)), [label])
                self.assertEqual(out("to-frames", "--duration", "-t",
                                     type_name, label), [str(frames)])
        self.assertEqual(out("to-tc", "--duration", "-t", "pal", "0x10"),
                         ["00:00:00.16"])

    def test_add_takes_a_signed_duration(self):
        for start, amount, result in [
                ("00:00:00;00", "-1", "23:59:59;29"),
                ("00:00:00;00", "-00:00:10;00", "23:59:50;00"),
                ("10:00:00;00", "-48:00:00;00", "10:00:00;00"),
                ("10:00:00;00", "+25:00:00;00", "11:00:00;00"),
                ("10:00:00;00", "34:46:26;04", "20:46:26;04"),
                ("10:00:00;00", "-34:46:26;04", "23:13:33;26")]:
            with self.subTest(amount=amount):
                self.assertEqual(out("add", "-t", "df", start, amount),
                                 [result])
        # A duration refused as a duration gets the core's reason.
        code, _, err = run("add", "-t", "df", "00:00:00;00", "25:01:00;00")
        self.assertEqual(code, 1)
        self.assertIn("after 24 hours, 01:01:00;00 is skipped in df", err)

    def test_extended_fields_saturate_at_99_hours_of_fields(self):
        # Under --fields the C writer's bound of 99 hours applies to the
        # field count, and the fields of its last label keep it.
        code, stdout, err = run("to-tc", "-t", "ndf", "--extended", "--fields",
                                "10691999", "10692000", "10799998",
                                "10799999")
        self.assertEqual(code, 1)
        self.assertEqual(stdout.split("\n")[:-1],
                         ["49:29:59:29", "", "49:59:59:29", "49:59:59:29"])
        self.assertIn("count 10692000 out of range 0-10691999 for ndf", err)

    def test_usage_errors(self):
        for args, message in [
                (("to-tc", "--duration", "--extended", "5"),
                 "--extended does not apply under --duration"),
                (("to-frames", "--duration", "--short", "00:00;00"),
                 "--short does not apply under --duration"),
                (("to-tc", "--duration", "-t", "irig", "5"),
                 "--duration needs a type with a frame count"),
                (("diff", "--duration", "01:00:00;00", "01:00:00;00"),
                 "--duration applies to to-tc and to-frames only"),
                (("span-convert", "01:00:00;00/01:00:01;00"),
                 "span-convert needs --to TYPE")]:
            with self.subTest(args=args):
                code, _, err = run(*args)
                self.assertEqual(code, 2)
                self.assertIn(message, err)


class SharedTable(unittest.TestCase):
    """The duration and range rows of the shared table of bad and odd
    inputs (tests/data/refusals.json): each an operand between good ones,
    which still convert; a refused one gets the core's reason, a read one
    its frames (and a range its start)."""

    def test_duration_and_range_rows(self):
        with open(f"{tool_run.SOURCE_DIR}/tests/data/refusals.json",
                  encoding="utf-8") as f:
            rows = [row for row in json.load(f)["cases"]
                    if row["kind"] in ("duration", "range")]
        self.assertGreater(len(rows), 20)
        for row in rows:
            kind, type_name, text = row["kind"], row["type"], row["input"]
            with self.subTest(kind=kind, input=text, type=type_name):
                if kind == "duration":
                    args = ("to-frames", "--duration", "-t", type_name)
                    good = ("00:00:01;00", "30")
                else:
                    args = ("span-convert", "--from", type_name, "--to",
                            type_name)
                    good = ("00:00:01;00/00:00:02;00",) * 2
                if type_name == "irig":
                    # The tool refuses a type without a count before any
                    # input.
                    code, _, err = run(*args, text)
                    self.assertEqual(code, 2)
                    self.assertIn("a type with a frame count", err)
                    continue
                lines = [good[0], text, good[0]] if type_name == "df" else [
                    text]
                # As operands, so that blanks around an input stay.
                code, stdout, err = run(*args, "--", *lines)
                got = stdout.split("\n")[:-1]
                if "result" in row:
                    self.assertEqual(code, 0, err)
                    result = got[lines.index(text)]
                    if kind == "duration":
                        self.assertEqual(int(result), row["result"])
                    else:
                        start, frames = row["result"]
                        in_label, out_label = result.split("/")
                        [count] = out("to-frames", "-t", type_name, in_label)
                        [end] = out("to-frames", "--duration", "-t",
                                    type_name, out_label)
                        self.assertEqual((int(count), int(end) - int(count)),
                                         (start, frames))
                    continue
                self.assertEqual(code, 1)
                at = lines.index(text)
                self.assertEqual(got, [good[1] if k != at else ""
                                       for k in range(len(lines))])
                reason = row.get("reason", row.get("reasonStarts"))
                self.assertIn(": " + reason, err)
                if "reason" in row:
                    self.assertTrue(err.rstrip("\n").endswith(reason), err)

    def test_frame_counts_past_64_bits(self):
        # Only the tool reads a number of frames as text.
        for text in ("9223372036854775808", "-9223372036854775809",
                     "0x8000000000000000"):
            with self.subTest(text=text):
                code, stdout, err = run("to-tc", "--duration", "-t", "df",
                                        "--", text)
                self.assertEqual((code, stdout), (1, "\n"))
                self.assertTrue(err.rstrip("\n").endswith(
                    ": frames out of the 64-bit range -9223372036854775808 "
                    "to 9223372036854775807"), err)


class Spans(unittest.TestCase):
    """span-contains and span-overlap on ranges worked out by hand: the end
    is exclusive, a range may pass midnight, a day or more holds every
    label."""

    def test_contains(self):
        rows = [
            ("01:00:00;00/01:00:10;00", "01:00:00;00", "true"),
            ("01:00:00;00/01:00:10;00", "01:00:09;29", "true"),
            ("01:00:00;00/01:00:10;00", "01:00:10;00", "false"),
            ("01:00:00;00/01:00:10;00", "00:59:59;29", "false"),
            ("01:00:00;00/01:00:00;00", "01:00:00;00", "false"),
            ("23:59:50;00/00:00:10;00", "00:00:05;00", "true"),
            ("23:59:50;00/24:00:10;00", "23:59:55;00", "true"),
            ("23:59:50;00/24:00:10;00", "00:00:10;00", "false"),
            ("01:00:00;00/25:00:00;00", "00:59:59;29", "true"),
            ("01:00:00;00/1000:00:00;00", "17:00:00;00", "true"),
        ]
        stdin = "\n".join(f"{r} {t}" for r, t, _ in rows)
        self.assertEqual(out("span-contains", stdin=stdin),
                         [v for _, _, v in rows])
        # The same from operands, with the type named and ':' before the
        # frames.
        self.assertEqual(out("span-contains", "-t", "ndf",
                             "01:00:00:00/01:00:10:00", "01:00:05:00"),
                         ["true"])

    def test_overlap(self):
        rows = [
            ("01:00:00:00/01:00:10:00", "01:00:05:00/01:00:20:00",
             "true 01:00:05:00/01:00:10:00 01:00:00:00/01:00:20:00"),
            ("01:00:05:00/01:00:20:00", "01:00:00:00/01:00:10:00",
             "true 01:00:05:00/01:00:10:00 01:00:00:00/01:00:20:00"),
            ("01:00:00:00/01:00:10:00", "01:00:02:00/01:00:03:00",
             "true 01:00:02:00/01:00:03:00 01:00:00:00/01:00:10:00"),
            # Touching: a union and no intersection.
            ("01:00:00:00/01:00:10:00", "01:00:10:00/01:00:20:00",
             "false none 01:00:00:00/01:00:20:00"),
            ("01:00:00:00/01:00:10:00", "02:00:00:00/02:00:10:00",
             "false none none"),
            # Across midnight.
            ("23:00:00:00/01:00:00:00", "00:30:00:00/02:00:00:00",
             "true 00:30:00:00/01:00:00:00 23:00:00:00/26:00:00:00"),
            # Each wraps round into the other: two separate common
            # stretches, and the union is the day.
            ("20:00:00:00/10:00:00:00", "08:00:00:00/22:00:00:00",
             "true none 20:00:00:00/44:00:00:00"),
            # An empty range overlaps nothing.
            ("01:00:00:00/01:00:00:00", "00:00:00:00/02:00:00:00",
             "false none 00:00:00:00/02:00:00:00"),
        ]
        stdin = "\n".join(f"{a} {b}" for a, b, _ in rows)
        self.assertEqual(out("span-overlap", "-t", "ndf", stdin=stdin),
                         [v for _, _, v in rows])

    def test_what_they_write_reads_back(self):
        # Every range span-overlap writes is a range the span commands
        # read, and holds what it says it holds.
        got = out("span-overlap", "-t", "ndf", "23:00:00:00/01:00:00:00",
                  "00:30:00:00/02:00:00:00")[0].split(" ")
        self.assertEqual(out("span-contains", "-t", "ndf", got[2],
                             "01:59:59:29", got[2], "02:00:00:00", got[1],
                             "00:59:59:29"), ["true", "false", "true"])

    def test_bad_lines_are_named_and_the_rest_handled(self):
        stdin = ("01:00:00;00/01:00:10;00 01:00:05;00\n"
                 "01:00:00;00/01:00:10;00 00:01:00;00\n"
                 "01:00:00;00 01:00:05;00\n"
                 "\n"
                 "01:00:00;00/01:00:10;00 01:00:10;00\n")
        code, stdout, err = run("span-contains", stdin=stdin)
        self.assertEqual(code, 1)
        self.assertEqual(stdout.split("\n")[:-1],
                         ["true", "", "", "", "false"])
        self.assertEqual(err.splitlines(), [
            "tcconv: span-contains: line 2: '01:00:00;00/01:00:10;00 "
            "00:01:00;00': timecode '00:01:00;00': 00:01:00;00 is skipped "
            "in df; the next label is 00:01:00;02",
            "tcconv: span-contains: line 3: '01:00:00;00 01:00:05;00': "
            "range '01:00:00;00': not a range: expected IN/OUT, two labels "
            "joined by '/'"])
        code, stdout, err = run("span-overlap", "-t", "df",
                                "01:00:00;00/01:00:10;00", "x",
                                "01:00:00;00/01:00:10;00",
                                "01:00:00;00/01:00:10;00")
        self.assertEqual(code, 1)
        self.assertEqual(stdout.split("\n")[:-1], [
            "", "true 01:00:00;00/01:00:10;00 01:00:00;00/01:00:10;00"])
        self.assertIn("second range 'x': not a range", err)

    def test_json(self):
        [contains] = out("span-contains", "--json", "23:59:50;00/00:00:10;00",
                         "00:00:05;00")
        self.assertEqual(json.loads(contains), {
            "input": "23:59:50;00/00:00:10;00 00:00:05;00", "contains": True,
            "range": "23:59:50;00/24:00:10;00", "type": "df",
            "result": "true"})
        touching, apart = (json.loads(line) for line in out(
            "span-overlap", "--json", "-t", "pal",
            "01:00:00.00/01:00:10.00", "01:00:10.00/01:00:20.00",
            "01:00:00.00/01:00:10.00", "02:00:00.00/02:00:10.00"))
        self.assertEqual(touching["overlaps"], False)
        self.assertIsNone(touching["intersection"])
        self.assertEqual(touching["union"],
                         {"range": "01:00:00.00/01:00:20.00", "type": "pal"})
        self.assertIsNone(apart["union"])
        [converted] = out("span-convert", "--json", "--from", "pal", "--to",
                          "df", "01:00:00.00/01:00:10.00")
        self.assertEqual(json.loads(converted), {
            "input": "01:00:00.00/01:00:10.00",
            "from": {"range": "01:00:00.00/01:00:10.00", "type": "pal"},
            "range": "01:00:00;00/01:00:10;00", "type": "df",
            "result": "01:00:00;00/01:00:10;00"})
        [duration] = out("to-tc", "--duration", "--json", "-t", "df",
                         "3751828")
        self.assertEqual(json.loads(duration), {
            "input": "3751828", "frames": 3751828, "duration": "34:46:26;04",
            "type": "df", "result": "34:46:26;04"})


class SpanConvert(unittest.TestCase):
    """A random partition of a day into ranges, converted between every
    pair of types with each rounding: each range's in and out are the
    rescaled counts, and the ranges stay adjacent."""

    TYPES = ["film", "ndf", "df", "pal", "df5994", "ndf60", "film2398",
             "df2398"]

    def test_partitions_stay_adjacent(self):
        rng = random.Random(26)
        for src in self.TYPES:
            day = day_of(src)
            cuts = sorted({0, day, *rng.sample(range(1, day), 300)})
            # A few empty ranges among them.
            cuts = sorted(cuts + cuts[1:6])
            edges = out("to-tc", "--duration", "-t", src,
                        stdin="\n".join(map(str, cuts)))
            ranges = [f"{a}/{b}" for a, b in zip(edges, edges[1:])]
            for dst in self.TYPES:
                if dst == src:
                    continue
                dst_day = day_of(dst)
                for rounding in ("nearest", "down", "up"):
                    with self.subTest(src=src, dst=dst, rounding=rounding):
                        got = out("span-convert", "--from", src, "--to", dst,
                                  "--rounding", rounding,
                                  stdin="\n".join(ranges))
                        ins, outs = zip(*(g.split("/") for g in got))
                        starts = [int(n) for n in out(
                            "to-frames", "-t", dst, stdin="\n".join(ins))]
                        ends = [int(n) for n in out(
                            "to-frames", "--duration", "-t", dst,
                            stdin="\n".join(outs))]
                        mapped = [rescale(c, src, dst, rounding)
                                  for c in cuts]
                        self.assertEqual(starts,
                                         [m % dst_day for m in mapped[:-1]])
                        # The out counts from the in's midnight.
                        self.assertEqual(
                            [e - s for s, e in zip(starts, ends)],
                            [b - a for a, b in zip(mapped, mapped[1:])])
                        # Each range ends where the next starts.
                        self.assertEqual([e % dst_day for e in ends[:-1]],
                                         starts[1:])


if __name__ == "__main__":
    tool_run.main()
