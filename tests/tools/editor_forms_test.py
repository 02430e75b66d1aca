"""The tool reads what it writes and what editors type: every output form
read back by the same command family, ':' before the frames, the type
spellings, the type from a label's mark, clock time, to-frames --strict and
a byte order mark.

Run as: editor_forms_test.py PATH_TO_TCCONV SOURCE_DIR [TEST...]
or, with TCCONV_CLI and TCCONV_SOURCE_DIR naming the two, as
python3 -m unittest editor_forms_test[.CLASS[.METHOD]] in this folder.

The sweeps over whole days cover every count, or with TCCONV_SWEEP=short
the first eleven minutes' share of the day and the last eleven's, which
hold a ten-minute block and midnight; unset, TCCONV_SWEEP takes the value
of TCCONV_BUILD_SWEEP, which ctest sets to short in unoptimised builds,
where the tool runs several times slower.
"""
import json
import re
import unittest

import tool_run
from tool_run import FULL_SWEEP, out, run

# The (hour, minute) pairs whose labels a sweep of label texts covers: the
# first and last hour, or in a short sweep the first eleven minutes and the
# last eleven, which still hold a ten-minute block and midnight.
SWEPT_MINUTES = [(h, m) for h in (0, 23) for m in range(60)
                 if FULL_SWEEP or (h == 0 and m <= 10) or (h == 23 and m >= 49)]


def swept(day):
    """The counts of [0, day) that a sweep covers, the share of the day of
    SWEPT_MINUTES."""
    if FULL_SWEEP:
        return range(day)
    share = day * 11 // 1440
    return [*range(share), *range(day - share, day)]


DAYS = {"df": 2589408, "pal": 2160000, "df2398": 2071872}


class ReadsWhatItWrites(unittest.TestCase):
    """Over a day, each form to-tc writes is read back to its count by
    to-frames --strict and accepted by check under the same options, and
    add and convert take it in and write it out again."""

    def round_trip(self, type_name, options, stride=1):
        counts = [str(n) for n in swept(DAYS[type_name])[::stride]]
        labels = out("to-tc", "-t", type_name, *options,
                     stdin="\n".join(counts))
        self.assertEqual(len(labels), len(counts))
        self.assertEqual(out("to-frames", "--strict", "-t", type_name,
                             *options, stdin="\n".join(labels)), counts)
        verdicts = out("check", "-t", type_name, *options,
                       stdin="\n".join(labels))
        self.assertEqual(set(verdicts), {"valid"})
        # add 0 and a conversion to the same type give each label back.
        lines = "".join(f"{t} 0\n" for t in labels)
        self.assertEqual(out("add", "-t", type_name, *options, stdin=lines),
                         labels)
        self.assertEqual(out("convert", "--from", type_name, "--to",
                             type_name, *options, stdin="\n".join(labels)),
                         labels)

    def test_whole_days_of_the_short_form(self):
        for type_name, options in [("df", ["--short"]),
                                   ("df2398", ["--short", "--suffix"])]:
            with self.subTest(type=type_name, options=options):
                self.round_trip(type_name, options)

    def test_other_forms_on_a_stride(self):
        for type_name, options in [
                ("df", ["--colons"]), ("pal", ["--no-separators"]),
                ("pal", ["--short", "--no-separators"]), ("pal", ["--suffix"]),
                ("pal", ["--colons", "--short", "--suffix"])]:
            with self.subTest(type=type_name, options=options):
                self.round_trip(type_name, options, stride=7)

    def test_short_labels_are_read_only_under_short(self):
        code, stdout, _ = run("check", "-t", "df", "10:00;00")
        self.assertEqual(code, 1)
        self.assertTrue(stdout.startswith("invalid: not a full label"))
        self.assertEqual(out("add", "-t", "df", "--short", "10:00;00", "1"),
                         ["10:00;01"])
        # Not what --short writes: the leading zero of the first field.
        code, stdout, _ = run("check", "-t", "df", "--short", "01;05")
        self.assertEqual(stdout, "invalid: 01;05 reads as count 35, which is "
                                 "written 1;05\n")


class ColonBeforeTheFrames(unittest.TestCase):
    """With the type named, ':' reads as the type's own separator, for every
    type, over the first and last hour of every label text (SWEPT_MINUTES);
    without a type it is no mark and reads as ndf."""

    TYPES = {"film": ("-", 24), "df": (";", 30), "pal": (".", 25),
             "pal50": (".", 50), "df5994": (";", 60), "df5994b": (";", 60),
             "hundredths": ("^", 100), "film2398": ("_", 24),
             "df2398": ("+", 24)}

    def same_verdicts(self, *names):
        for name in names:
            sep, labels = self.TYPES[name]
            with self.subTest(type=name):
                own = [f"{h:02}:{m:02}:{s:02}{sep}{f:02}"
                       for h, m in SWEPT_MINUTES for s in range(60)
                       for f in range(labels)]
                colons = [t[:8] + ":" + t[9:] for t in own]
                a = run("check", "-t", name, "--json",
                        stdin="\n".join(own))[1].splitlines()
                b = run("check", "-t", name, "--json",
                        stdin="\n".join(colons))[1].splitlines()
                self.assertEqual(len(a), len(own))
                self.assertEqual(len(b), len(own))
                # The JSON lines are compared as text, as a million of them
                # take seconds to decode: a valid one must say the same
                # once its input is the same.
                for t, c, x, y in zip(own, colons, a, b):
                    valid = '"valid":true,' in x
                    if valid != ('"valid":true,' in y) or (
                            valid and x != y.replace(c, t, 1)):
                        self.fail(f"{t}: {x} against {y}")

    # One test per rate family, so that ctest runs them side by side.
    def test_same_verdicts_at_24_and_25(self):
        self.same_verdicts("film", "film2398", "df2398", "pal")

    def test_same_verdicts_at_30_and_50(self):
        self.same_verdicts("df", "pal50")

    def test_same_verdicts_at_60(self):
        self.same_verdicts("df5994", "df5994b")

    def test_same_verdicts_at_100(self):
        self.same_verdicts("hundredths")

    def test_rows(self):
        rows = [
            (["check", "-t", "pal", "10:00:00:00"], "valid"),
            (["add", "-t", "pal", "10:00:00:00", "25"], "10:00:01.00"),
            (["convert", "--from", "pal", "--to", "df", "01:00:00:00"],
             "01:00:00;00"),
            (["to-frames", "--strict", "-t", "df2398", "00:00:49:22"], "1198"),
            (["check", "01:00:00:00"], "valid"),
            (["to-frames", "01:00:00:00"], "108000"),  # no type: ndf
        ]
        for args, expected in rows:
            with self.subTest(args=args):
                self.assertEqual(out(*args), [expected])
        code, stdout, _ = run("check", "-t", "pal", "10:00:00/00")
        self.assertEqual(stdout, "invalid: expected '.' or ':' before the "
                                 "frames of pal, got '/'\n")


class Spellings(unittest.TestCase):
    SPELLINGS = [  # spelling, the type it names, as check --json names it
        ("DF", "df"), ("Pal", "pal"), ("FILM2398", "film2398"),
        ("24", "film"), ("25", "pal"), ("30", "ndf"), ("50", "pal50"),
        ("60", "ndf60"), ("23.976", "film2398"), ("23.98", "film2398"),
        ("29.97", "df"), ("59.94", "df5994"), ("29.97df", "df"),
        ("29.97NDF", "ndf"), ("59.94df", "df5994"), ("23.98df", "df2398"),
        ("AUTO", "auto"),
    ]

    def test_each_spelling_names_its_type(self):
        for spelling, name in self.SPELLINGS:
            with self.subTest(spelling=spelling):
                got = json.loads(run("check", "--json", "-t", spelling,
                                     "x")[1])
                self.assertEqual(got["type"], name)
        # --from and --to take them too; a code in hex is still a code.
        self.assertEqual(out("convert", "--from", "25", "--to", "29.97",
                             "01:00:00.00"), ["01:00:00;00"])
        self.assertEqual(out("to-tc", "-t", "0x19", "1"), ["00:00:00:01"])

    def test_types_lists_every_spelling_once(self):
        listed = {}
        for line in out("types", "--json"):
            o = json.loads(line)
            for s in o["spellings"].split():
                listed[s] = o["name"]
        self.assertEqual(listed, {s.lower(): n for s, n in self.SPELLINGS
                                  if re.match(r"\d", s)})
        with open(f"{tool_run.SOURCE_DIR}/docs/tool.md", encoding="utf-8") as f:
            docs = f.read()
        for spelling in listed:
            self.assertTrue(f"`{spelling}`" in docs, spelling)

    def test_unknown_spelling_lists_the_choices(self):
        code, stdout, stderr = run("to-tc", "-t", "29.96", "1")
        self.assertEqual((code, stdout), (2, ""))
        self.assertTrue(stderr.startswith(
            "tcconv: --type: unknown type '29.96'; expected a name in any "
            "case (film, ndf, df,"), stderr)
        for spelling, _ in self.SPELLINGS:
            if spelling != "AUTO":
                self.assertIn(spelling.lower(), stderr)
        code, _, stderr = run("convert", "--from", "pal", "--to", "df",
                              "--to-rate", "23.5", "1")
        self.assertEqual(code, 2)
        self.assertIn("rate '23.5' is neither a whole number", stderr)
        self.assertEqual(out("convert", "--from", "film", "--to", "film",
                             "--to-rate", "23.976", "01:00:00-00"),
                         ["00:59:56-10"])


class TypeFromTheMark(unittest.TestCase):
    """add, diff and convert without a type read it from the labels' mark,
    as to-frames does; ndf when no label names one."""

    ROWS = [
        (["add", "00:09:59;29", "1"], "00:10:00;00"),
        (["add", "00:00:00.00", "00:00:01.00"], "00:00:01.00"),
        (["add", "01:00:00:00", "30"], "01:00:01:00"),
        (["add", "-t", "auto", "00:00:00+00", "-1"], "23:59:59+22"),
        (["diff", "00:59:58;00", "01:00:02;10"], "130 00:00:04;10"),
        # The first mark names the type of both points.
        (["diff", "00:00:00:00", "00:00:01;00"], "30 00:00:01;00"),
        (["convert", "--to", "pal", "01:00:00;00"], "01:00:00.00"),
        (["convert", "--from", "auto", "--to", "pal", "01:00:00-00"],
         "01:00:00.00"),
        (["to-clock", "00:00:01.12"], "00:00:01.480"),
    ]

    def test_rows(self):
        for args, expected in self.ROWS:
            with self.subTest(args=args):
                self.assertEqual(out(*args), [expected])

    def test_marks_that_disagree(self):
        code, stdout, stderr = run("diff", "00:00:00;00", "00:00:01.00")
        self.assertEqual((code, stdout), (1, "\n"))
        self.assertIn("out point '00:00:01.00': type mark '.' names pal, "
                      "not df", stderr)


class ClockTime(unittest.TestCase):
    def test_whole_days_read_back(self):
        # Every label of a day at 25 and at 29.97 drop frame: its clock time
        # reads back to the same label, with '.' and with ','.
        for type_name in ("pal", "df"):
            labels = out("to-tc", "-t", type_name,
                         stdin="\n".join(map(str, swept(DAYS[type_name]))))
            for options in ([], ["--comma"]):
                with self.subTest(type=type_name, options=options):
                    clocks = out("to-clock", "-t", type_name, *options,
                                 stdin="\n".join(labels))
                    self.assertEqual(out("from-clock", "-t", type_name,
                                         stdin="\n".join(clocks)), labels)

    def test_rows(self):
        rows = [
            (["to-clock", "-t", "ndf", "01:00:00:00"], "01:00:03.600"),
            (["to-clock", "-t", "ndf", "--rate", "30", "01:00:00:00"],
             "01:00:00.000"),
            (["to-clock", "-t", "df", "--places", "0", "01:00:00;00"],
             "01:00:00"),
            (["to-clock", "-t", "df", "--places", "6", "--comma",
              "01:00:00;00"], "00:59:59,996400"),
            (["to-clock", "-t", "df", "--short", "1:00;02"], "00:01:00.060"),
            (["from-clock", "-t", "df", "00:00:01,5"], "00:00:01;15"),
            (["from-clock", "-t", "df", "--rounding", "down", "00:00:01,5"],
             "00:00:01;14"),
            (["from-clock", "-t", "29.97", "--short", "00:00:01.000"], "1;00"),
            (["from-clock", "-t", "pal", "24:00:00.000"], "00:00:00.00"),
            (["from-clock", "-t", "film", "--rate", "23.976", "01:00:00.000"],
             "00:59:56-10"),
        ]
        for args, expected in rows:
            with self.subTest(args=args):
                self.assertEqual(out(*args), [expected])

    def test_bad_clock_times(self):
        for text, reason in [("1:00:00.000", "not a clock time"),
                             ("01:00:60.000", "seconds 60 out of range"),
                             ("01:00:00;000", "not a clock time")]:
            with self.subTest(text=text):
                code, stdout, stderr = run("from-clock", "-t", "pal", text)
                self.assertEqual((code, stdout), (1, "\n"))
                self.assertIn(f"'{text}': {reason}", stderr)
        for args in (["from-clock", "00:00:00.000"],
                     ["from-clock", "-t", "auto", "00:00:00.000"],
                     ["to-clock", "--places", "10", "00:00:00;00"],
                     ["to-clock", "--rate", "0", "00:00:00;00"],
                     ["to-tc", "--comma", "1"]):
            with self.subTest(args=args):
                code, stdout, stderr = run(*args)
                self.assertEqual((code, stdout), (2, ""), stderr)
                self.assertTrue(stderr.startswith("tcconv: "))


class EditorForm(unittest.TestCase):
    # The mark an editor writes before the frames: ';' for drop frame only.
    MARKS = {"film": ":", "ndf": ":", "df": ";", "pal": ":", "pal50": ":",
             "df5994": ";", "ndf60": ":", "hundredths": ":",
             "film2398": ":", "df2398": ":"}

    def test_written_and_read_back_over_a_stride_of_each_day(self):
        rows = [json.loads(line) for line in out("types", "--json")]
        last = {row["name"]: row["last_frame"] for row in rows}
        for type_name, mark in self.MARKS.items():
            with self.subTest(type=type_name):
                # Every type's day holds the 2071872 frames of df2398's.
                counts = [str(n) for n in range(0, 2071872, 997)]
                counts.append(str(last[type_name] if type_name != "df2398"
                                  else 2071871))
                labels = out("to-tc", "-t", type_name, "--editor",
                             stdin="\n".join(counts))
                self.assertEqual({t[8] for t in labels}, {mark})
                self.assertEqual(out("to-frames", "-t", type_name,
                                     stdin="\n".join(labels)), counts)
                self.assertEqual(set(out("check", "-t", type_name,
                                         stdin="\n".join(labels))), {"valid"})

    def test_value_commands_write_it(self):
        self.assertEqual(out("add", "-t", "pal", "--editor", "01:00:00.00",
                             "1"), ["01:00:00:01"])
        self.assertEqual(out("convert", "--from", "pal", "--to", "df",
                             "--editor", "01:00:00:00"), ["01:00:00;00"])
        self.assertEqual(out("to-tc", "-t", "df", "--editor", "--suffix",
                             "--short", "107892"), ["1:00:00;00 D"])

    def test_contradictions_are_usage_errors(self):
        for flags in (["--colons"], ["--no-separators"], ["--format", "bcd"]):
            with self.subTest(flags=flags):
                self.assertEqual(run("to-tc", "--editor", *flags, "1")[0], 2)


class StrictToFrames(unittest.TestCase):
    def test_refuses_what_check_refuses_with_its_reason(self):
        # The first ten minutes of df texts and a few others: to-frames,
        # with --strict or without, gives a count exactly where check says
        # valid, and the same reason where it does not.
        texts = [f"00:{m:02}:{s:02};{f:02}" for m in range(10)
                 for s in range(60) for f in range(30)]
        texts += ["garbage", "01:00:00.00", "01:00:00:00 D", "01000000",
                  "00:00:00;30", "24:00:00;00"]
        for options in (["-t", "df"], [], ["--strict", "-t", "df"]):
            with self.subTest(options=options):
                verdicts = run("check", *[o for o in options
                                          if o != "--strict"],
                               stdin="\n".join(texts))[1]
                code, counts, stderr = run("to-frames", *options,
                                           stdin="\n".join(texts))
                self.assertEqual(code, 1)
                errors = iter(stderr.splitlines())
                for text, verdict, count in zip(
                        texts, verdicts.splitlines(), counts.split("\n")):
                    if verdict == "valid":
                        self.assertNotEqual(count, "", text)
                    else:
                        self.assertEqual(count, "", text)
                        self.assertTrue(next(errors).endswith(
                            f"'{text}': {verdict[len('invalid: '):]}"), text)
        # The C function's lenient reading, only when asked.
        self.assertEqual(run("to-frames", "-t", "df", "--raw",
                             "00:01:00;00")[1], "1798\n")
        # --strict reads text and BCD; the other binary forms have no
        # strict reading.
        code, _, stderr = run("to-frames", "--strict", "--format", "bytes",
                              "01020304")
        self.assertEqual(code, 2)
        self.assertEqual(out("to-frames", "--strict", "-t", "ndf", "--format",
                             "bcd", "01020304"), ["111694"])


class Input(unittest.TestCase):
    def test_byte_order_mark_is_skipped(self):
        bom = "\ufeff"
        self.assertEqual(out("to-frames", stdin=bom + "00:00:01;00\n"),
                         ["30"])
        self.assertEqual(out("check", "-t", "df", stdin=bom + "00:00:01;00\n"),
                         ["valid"])
        self.assertEqual(out("add", "-t", "df",
                             stdin=bom + "00:00:01;00 1\r\n00:00:01;00 2\r\n"),
                         ["00:00:01;01", "00:00:01;02"])
        # Only at the start of the input.
        code, _, stderr = run("to-frames", stdin="0\n" + bom + "00:00:01;00\n")
        self.assertEqual(code, 1)
        self.assertIn("line 2", stderr)

    def test_check_json_names_the_type_used(self):
        objects = [json.loads(line) for line in run(
            "check", "--json", "garbage", "01:00:00-00", "01:00:00:00")[1]
            .splitlines()]
        self.assertEqual([o["type"] for o in objects],
                         ["auto", "film", "ndf"])
        self.assertEqual(json.loads(run("check", "--json", "-t", "df",
                                        "garbage")[1])["type"], "df")


class Documents(unittest.TestCase):
    def test_help_says_what_a_count_past_the_day_shows(self):
        help_text = "\n".join(out("to-tc", "--help"))
        self.assertIn("24:00:00;00", help_text)
        self.assertIn("--raw", help_text)
        self.assertEqual(out("to-tc", "-t", "df", "--raw", "2589408"),
                         ["24:00:00;00"])
        self.assertEqual(out("to-tc", "-t", "df", "--raw", "2589409"),
                         ["23:59:59;29"])
        self.assertEqual(out("to-tc", "-t", "df2398", "--raw", "2071872",
                             "2073599"), ["24:00:00+00", "24:01:12+00"])

    def test_man_page_on_df5994b(self):
        # Only the labels of the day's first minute are valid.
        texts = [f"{h:02}:{m:02}:{s:02};{f:02}" for h in (0, 1)
                 for m in range(11) for s in range(60) for f in range(60)]
        verdicts = run("check", "-t", "df5994b", stdin="\n".join(texts))[1]
        valid = {t[:5] for t, v in zip(texts, verdicts.splitlines())
                 if v == "valid"}
        self.assertEqual(valid, {"00:00"})
        with open(f"{tool_run.SOURCE_DIR}/tools/tcconv.1", encoding="utf-8") as f:
            man = " ".join(f.read().split())
        self.assertTrue("only the labels of the day's first minute" in man)
        self.assertFalse("first minute of each ten" in man)


if __name__ == "__main__":
    tool_run.main()
