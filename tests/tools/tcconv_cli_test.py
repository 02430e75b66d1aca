"""Tests of the tcconv command through the built binary.

Run as: tcconv_cli_test.py PATH_TO_TCCONV SOURCE_DIR [TEST...]
or, with TCCONV_CLI and TCCONV_SOURCE_DIR naming the two, as
python3 -m unittest tcconv_cli_test[.CLASS[.METHOD]] in this folder.

The sweeps over whole days cover every count and every label, or with
TCCONV_SWEEP=short the first hour and the last one, which keep the
midnight wrap, the ten-minute blocks of the drop-frame types and the
1200-label cycle of df2398. Unset, TCCONV_SWEEP takes the value of
TCCONV_BUILD_SWEEP, which ctest sets to short in unoptimised builds.
"""
import json
import re
import subprocess
import sys
import unittest

import tool_run
from tool_run import FULL_SWEEP, out, run

# The hours of the day whose labels a sweep covers.
SWEPT_HOURS = range(24) if FULL_SWEEP else (0, 23)


def swept(day):
    """The counts of [0, day) that a sweep covers."""
    if FULL_SWEEP:
        return range(day)
    hour = day // 24
    return [*range(hour), *range(day - hour, day)]


class ConversionTable(unittest.TestCase):
    """One operand per row, the result worked out by hand."""

    def check_rows(self, rows):
        for args, expected in rows:
            with self.subTest(args=args):
                self.assertEqual(out(*args), [expected])

    def test_to_tc_text_flags(self):
        # One hour of 29.97 drop frame in every text form.
        self.check_rows([
            (["to-tc", "-t", "df", "107892"], "01:00:00;00"),
            (["tc", "-t", "df", "0x1A574"], "01:00:00;00"),
            (["to-tc", "-t", "df", "--short", "107892"], "1:00:00;00"),
            (["to-tc", "-t", "df", "--short", "--colons", "107892"],
             "1:00:00:00"),
            (["to-tc", "-t", "df", "--short", "--suffix", "107892"],
             "1:00:00;00 D"),
            (["to-tc", "-t", "df", "--no-separators", "107892"], "01000000"),
            (["to-tc", "-t", "df", "--no-separators", "--suffix", "107892"],
             "01000000 D"),
            (["to-tc", "-t", "df", "--short", "--no-separators", "107892"],
             "1000000"),
            (["to-tc", "-t", "df", "--short", "--reverse", "107894"],
             "2:00:00;01"),
            (["to-tc", "1800"], "00:01:00:00"),  # ndf by default
            (["to-tc", "-t", "df5994b", "--suffix", "0"], "00:00:00;00  "),
        ])

    def test_to_tc_day_edges_and_flags(self):
        self.check_rows([
            (["to-tc", "-t", "ndf", "2591999"], "23:59:59:29"),
            (["to-tc", "-t", "ndf", "--fields", "5183999"], "23:59:59:29"),
            (["to-tc", "-t", "ndf", "--extended", "2592000"], "24:00:00:00"),
            (["to-tc", "-t", "ndf", "--extended", "10799999"], "99:59:59:29"),
            (["to-tc", "-t", "ndf", "--wrap", "2592001"], "00:00:00:01"),
            (["to-tc", "-t", "df2398", "--wrap", "2071872"], "00:00:00+00"),
            (["to-tc", "-t", "df", "1800"], "00:01:00;02"),
            (["to-tc", "-t", "df2398", "1199"], "00:00:50+00"),
            (["to-tc", "-t", "0", "2589408"], "23:58:33:18"),
            # The C call's own answers: hours 24 for one day, the day's
            # last label past it.
            (["to-tc", "-t", "ndf", "--raw", "2592000"], "24:00:00:00"),
            (["to-tc", "-t", "ndf", "--raw", "2592001"], "23:59:59:29"),
            (["to-tc", "-t", "ndf", "--raw", "--fields", "5184000"],
             "23:59:59:29"),
            (["to-tc", "-t", "ndf", "--raw", "--extended", "10692000"],
             "99:59:59:29"),
            (["to-tc", "-t", "df5994", "--raw", "--fields", "--pairs",
              "5178817"], "11:59:59;29"),
            (["to-tc", "-t", "pal", "--raw", "4294967295"], "23:59:59.24"),
        ])

    def test_to_tc_refuses_a_count_past_the_day(self):
        # The last count of each form is written, the next refused, and
        # every refusal names the two ways to write it.
        cases = [
            (["-t", "df"], "2589407", "2589408", "out of range 0-2589407 for df"),
            (["-t", "df2398"], "2071871", "2071872",
             "out of range 0-2071871 for df2398"),
            (["-t", "pal", "--fields"], "4319999", "4320000",
             "out of range 0-4319999 for pal"),
            (["-t", "pal50", "--fields"], "4319999", "4320000",
             "out of range 0-4319999 for pal50"),
            (["-t", "df", "--format", "bcd"], "2589407", "4294967295",
             "out of range 0-2589407 for df"),
        ]
        for options, last, past, reason in cases:
            with self.subTest(options=options, count=past):
                code, stdout, stderr = run("to-tc", *options, last, past)
                self.assertEqual(code, 1)
                self.assertNotEqual(stdout.split("\n")[0], "")
                self.assertEqual(stdout.split("\n")[1], "")
                self.assertIn(f"'{past}': count {past} {reason}", stderr)
                self.assertIn("--wrap", stderr)
                self.assertIn("--extended", stderr)
        code, _, stderr = run("to-tc", "-t", "df", "--extended", "10789200")
        self.assertEqual(code, 1)
        self.assertIn("out of range 0-10789199 for df with hours up to 99",
                      stderr)
        self.assertNotIn("--wrap", stderr)

    # Frames of one day of labels; 100 hours under --extended, in fields
    # under --fields for the types counted in frames.
    DAYS = {"film": 2073600, "ndf": 2592000, "df": 2589408, "pal": 2160000,
            "pal50": 4320000, "df5994": 5178816, "ndf60": 5184000,
            "hundredths": 8640000, "film2398": 2073600, "df2398": 2071872}
    FIELD_PAIRS = {"pal50", "df5994", "ndf60"}

    def test_last_count_of_each_form_reads_back(self):
        # The last count that to-tc writes is a label that check reads back
        # to it; the next is refused. Under --fields the counts of pal50,
        # df5994 and ndf60 stay a day of frames, which is half a day of
        # labels.
        for type_name, day in self.DAYS.items():
            for flags in [[], ["--fields"], ["--extended"]]:
                # df2398's hours past 24 do not read back.
                last = (day * 100 // 24 if "--extended" in flags and
                        type_name != "df2398" else day)
                if "--fields" in flags and type_name not in self.FIELD_PAIRS:
                    last *= 2
                last -= 1
                with self.subTest(type=type_name, flags=flags):
                    code, stdout, _ = run("to-tc", "-t", type_name, *flags,
                                          str(last), str(last + 1))
                    self.assertEqual(code, 1)
                    label, refused, _ = stdout.split("\n")
                    self.assertEqual(refused, "")
                    verdict = json.loads(out_lines(
                        "check", "-t", type_name, *flags, "--json", label)[0])
                    # A label stands for two fields and reads as the first.
                    first = last - 1 if "--fields" in flags else last
                    self.assertEqual(verdict.get("count"), first, verdict)

    def test_to_tc_binary_forms(self):
        self.check_rows([
            (["to-tc", "--format", "bcd", "111694"], "01 02 03 04"),
            (["to-tc", "-t", "df", "--format", "bytes", "111694"],
             "01 02 06 1A"),
            (["to-tc", "-t", "df", "--format=bcd", "--bcd-drop", "--bcd-color",
              "111694"], "C1 02 06 26"),
            (["to-tc", "--format", "packed", "111694"], "0x000850C4"),
            (["to-tc", "--format", "packed-shifted", "111694"], "0x04286200"),
            (["to-tc", "--format", "packed", "--merge", "0xFFFFFFFF",
              "111694"], "0xFE0850C4"),
            (["to-tc", "--format", "packed-shifted", "--merge", "4294967295",
              "111694"], "0x0428627F"),
            (["to-tc", "--reverse", "--format", "packed", "111694"],
             "0x00207081"),
        ])

    def test_to_tc_irig(self):
        # 23:59:58 and 999 ms, as a packed value and as a time of day.
        self.check_rows([
            (["to-tc", "-t", "irig", "1606321127"], "23:59:58.99"),
            (["to-tc", "-t", "irig", "23:59:58.999"], "23:59:58.99"),
            (["to-tc", "-t", "irig", "--irig-subtype", "a", "23:59:58.999"],
             "23:59:58.00"),
            (["to-tc", "-t", "irig", "--irig-subtype", "g", "23:59:58.999"],
             "23:59:58.99"),
            (["to-tc", "-t", "irig", "--irig-subtype", "7", "23:59:58.999"],
             "23:59:58.99"),
            (["to-tc", "-t", "irig", "--suffix", "12:00:00.5"],
             "12:00:00.50 I"),
        ])

    def test_to_frames(self):
        self.check_rows([
            (["to-frames", "01:00:00;00"], "107892"),  # ';' names df
            (["frames", "-t", "ndf", "--raw", "01:00:00;00"], "108000"),
            (["frames", "-t", "ndf", "01:00:00:00"], "108000"),
            (["to-frames", "-t", "df", "--no-separators", "01000000 D"],
             "107892"),
            (["to-frames", "--raw", "01000000 D"], "108000"),
            (["to-frames", "--raw", "1:00:00;00"], "108000"),  # mark after 5
            (["to-frames", "--raw", "01:00:00:00 D"], "108000"),  # no letter
            (["to-frames", "01:00:00-00 F"], "86400"),
            (["to-frames", "--raw", "00:00:01.500"], "37"),
            (["to-frames", "--raw", "-t", "ndf", "00:00:01.500"], "45"),
            (["to-frames", "--raw", "-t", "df2398", "00:00:49+23"], "1199"),
            (["to-frames", "--raw", "-t", "df5994b", "01:00:00;00"],
             "215892"),
            (["to-frames", "-t", "ndf", "--fields", "01:00:00:00"], "216000"),
            (["to-frames", "-t", "pal50", "--pairs", "01:02:03:04"], "186158"),
            (["to-frames", "-t", "ndf", "--reverse", "04:03:02:01"], "111694"),
            (["to-frames", "--raw", "-t", "ndf", "99:99:99:99"], "10873269"),
            (["to-frames", "--format", "bcd", "01020304"], "111694"),
            (["to-frames", "--raw", "-t", "ndf", "--format", "bcd",
              "C1 82 83 C4"], "111734"),
            (["to-frames", "-t", "ndf", "--format", "bytes", "01 02 03 3D"],
             "1863"),
            (["to-frames", "-t", "ndf", "--format", "packed", "0x000850C4"],
             "111694"),
            (["to-frames", "-t", "ndf", "--format", "packed-shifted",
              "04286200"], "111694"),
        ])

    def test_range_colons_userbits(self):
        self.check_rows([
            (["range", "-t", "ndf", "-1"], "2591999"),
            (["range", "-t", "ndf", "--", "-2592001"], "2591999"),
            (["range", "-t", "ndf", "--raw", "--", "-2592001"], "-1"),
            (["range", "-t", "df", "--", "-2589409"], "2589407"),
            (["range", "-t", "df2398", "2071872"], "0"),
            (["range", "-t", "ndf", "2147483647"], "1307647"),
            (["range", "-t", "ndf", "-2147483648"], "1284352"),
            (["range", "-t", "ndf", "--raw", "-2147483648"], "-2144891648"),
            (["range", "-t", "ndf", "--fields", "5183999"], "5183999"),
            (["range", "-t", "ndf", "--raw", "--fields", "5183999"], "0"),
            (["range", "-t", "df", "0x2DC6C0"], "410592"),
            (["colons", "-t", "df", "01020304"], "01:02:03;04"),
            (["colons", "-t", "df2398", "01020304"], "01:02:03+04"),
            (["colons", "-t", "df", "012345678"], "0:12:34:56;78"),
            (["colons", "4"], "4"),
            (["userbits", "0x0123abcd"], "0123ABCD"),
            (["ub", "4294967295"], "FFFFFFFF"),
            (["userbits", "--parse", "0X1"], "0x00000001"),
            (["userbits", "--parse", "12-34-56"], "0x00123456"),
            (["userbits", "--parse", "abcdef01"], "0xABCDEF01"),
        ])


class Check(unittest.TestCase):
    CASES = [
        # (type, label, expected verdict or the start of the reason)
        ("df", "00:01:00;02", "valid"),
        ("df", "00:10:00;00", "valid"),
        ("df", "01:00:00;00 D", "valid"),
        # Digits only are a label only under --no-separators, as 01000000
        # is also a count.
        ("df", "01000000", "invalid: not a full label: expected HH:MM:SS;FF"),
        ("df", "01000000 D", "invalid: not a full label"),
        ("df", " 01:00:00;00", "invalid: not a full label: a blank before "
                                 "the first field"),
        ("df", "00:01:00;00", "invalid: 00:01:00;00 is skipped in df; "
                                "the next label is 00:01:00;02"),
        ("df", "00:01:00;01", "invalid: 00:01:00;01 is skipped in df"),
        ("df", "00:00:00;30", "invalid: frames 30 out of range 00-29 for df"),
        ("df", "00:60:00;00", "invalid: minutes 60 out of range"),
        ("df", "00:00:60;00", "invalid: seconds 60 out of range"),
        ("df", "24:00:00;00", "invalid: hours 24 out of range 00-23"),
        ("df", "01:00:00/00",
         "invalid: expected ';' or ':' before the frames"),
        ("df", "01:00:00-00", "invalid: type mark '-' names film, not df"),
        ("df", "01:00:00;00 N", "invalid: type letter 'N' names ndf"),
        ("df", "01-00:00;00", "invalid: expected ':' after the hours"),
        ("df", "1:00:00;00", "invalid: not a full label: expected "
                               "HH:MM:SS;FF"),
        ("df", "", "invalid: not a full label"),
        ("ndf", "23:59:59:29", "valid"),
        ("ndf", "00:01:00:00", "valid"),
        ("df5994", "00:01:00;04", "valid"),
        ("df5994", "00:01:00;03", "invalid: 00:01:00;03 is skipped in df5994; "
                                    "the next label is 00:01:00;04"),
        ("df2398", "00:00:49+22", "valid"),
        ("df2398", "00:00:50+00", "valid"),
        ("df2398", "00:00:49+23", "invalid: 00:00:49+23 is skipped in df2398; "
                                    "the next label is 00:00:50+00"),
        ("hundredths", "00:00:00^99", "valid"),
        ("pal", "00:00:00.25", "invalid: frames 25 out of range 00-24"),
        ("irig", "01:00:00.00", "invalid: irig has no frame count"),
        # Written with four labels dropped, read with two: past the first
        # minute the count read back is written as another label.
        ("df5994b", "00:00:59;59", "valid"),
        ("df5994b", "00:01:00;04", "invalid: 00:01:00;04 reads as count 3602, "
                                     "which is written 00:01:00;06"),
        ("df5994b", "01:00:00;00 d",
         "invalid: df5994b has no type letter to follow the label"),
        # Without --type the mark names the type, as to-frames reads it.
        ("auto", "00:01:00;00", "invalid: 00:01:00;00 is skipped in df"),
        ("auto", "01:00:00-00", "valid"),
        ("auto", "01000000 D", "invalid: not a full label"),
        ("auto", "01:00:00:29", "valid"),
    ]

    def test_labels(self):
        for type_name, label, verdict in self.CASES:
            with self.subTest(type=type_name, label=label):
                code, stdout, _ = run("check", "-t", type_name, label)
                self.assertTrue(stdout.startswith(verdict), stdout)
                self.assertEqual(code, 0 if verdict == "valid" else 1)

    def test_flags_change_what_is_a_label(self):
        cases = [
            (["--colons", "-t", "df"], "01:00:00:00", "valid"),
            (["--reverse", "-t", "df"], "02:00:00;01", "valid"),
            # Reversed, 00:00:01;00 is minute 1, second 0, frame 0.
            (["--reverse", "-t", "df"], "00:00:01;00",
             "invalid: 00:00:01;00 is skipped in df; "
             "the next label is 02:00:01;00"),
            (["--reverse", "-t", "df"], "02:00:01;00", "valid"),
            (["--extended", "-t", "ndf"], "98:00:00:00", "valid"),
            (["--pairs", "-t", "df5994"], "00:01:00;02", "valid"),
            (["--pairs", "-t", "df5994"], "00:01:00;01",
             "invalid: 00:01:00;01 is skipped in df5994"),
            (["--pairs", "-t", "ndf60"], "00:00:00:30",
             "invalid: frames 30 out of range 00-29"),
            (["--fields", "-t", "df"], "23:59:59;29", "valid"),
            (["--no-separators", "-t", "df"], "01000000", "valid"),
            (["--no-separators", "-t", "df"], "01000000 D", "valid"),
            (["--no-separators"], "01000000 D", "valid"),
            (["--no-separators", "-t", "df"], "01:00:00;00", "valid"),
            (["--no-separators", "-t", "df"], "1:00:00;00",
             "invalid: not a full label: expected HH:MM:SS;FF or HHMMSSFF"),
        ]
        for options, label, verdict in cases:
            with self.subTest(options=options, label=label):
                code, stdout, _ = run("check", *options, label)
                self.assertTrue(stdout.startswith(verdict), stdout)

def out_lines(*args, stdin=""):
    """Stdout lines of a run whatever its exit status."""
    return run(*args, stdin=stdin)[1].split("\n")[:-1]


class WholeDay(unittest.TestCase):
    """Over a whole day: to-tc writes every count as a label, to-frames
    reads each label back to its count, and check accepts exactly the
    labels that to-tc writes, in the same order, out of every label of 24
    hours."""

    def whole_day(self, type_name, separator, labels_per_second, frames):
        # Each hour of labels holds a 24th of the day's counts, so the
        # labels of the swept hours are those of the swept counts.
        counts = [str(n) for n in swept(frames)]
        written = out("to-tc", "-t", type_name, stdin="\n".join(counts))
        self.assertEqual(len(written), len(counts))
        self.assertEqual(out("to-frames", "-t", type_name,
                             stdin="\n".join(written)), counts)
        tails = [f"{s:02}{separator}{f:02}" for s in range(60)
                 for f in range(labels_per_second)]
        every = [head + tail for head in (f"{h:02}:{m:02}:" for h in SWEPT_HOURS
                                          for m in range(60))
                 for tail in tails]
        verdicts = out_lines("check", "-t", type_name, stdin="\n".join(every))
        self.assertEqual(len(verdicts), len(every))
        valid = [label for label, v in zip(every, verdicts) if v == "valid"]
        self.assertEqual(valid, written)
        return [i for i, v in enumerate(verdicts) if v != "valid"]

    def test_drop_frame_day(self):
        # Labels 00 and 01 of each minute not a multiple of ten are skipped:
        # 2592 of the 2592000 labels of 24 hours.
        skipped = self.whole_day("df", ";", 30, 2589408)
        self.assertEqual(len(skipped), 2592 // 24 * len(SWEPT_HOURS))
        for i in skipped:
            minute, frame = i // 1800 % 60, i % 1800
            self.assertTrue(minute % 10 != 0 and frame < 2, i)

    def test_2398_drop_frame_day(self):
        # One label in every 1200 of the 24-per-second sequence is never
        # shown, so 24 hours of labels hold 2073600 - 1728 frames. The
        # counts from 2071872 to the last frame of the day are shown with
        # hours 24 and are no labels of the day.
        skipped = self.whole_day("df2398", "+", 24, 2071872)
        self.assertEqual(len(skipped), 1728 // 24 * len(SWEPT_HOURS))
        self.assertTrue(all(i % 1200 == 1199 for i in skipped))


class Errors(unittest.TestCase):
    def test_bad_operands(self):
        # Each bad operand gives one stderr line naming it and what was
        # expected, an empty output line and exit status 1, while the good
        # operand before it still converts.
        cases = [
            (["to-tc"], "0", "abc", "not a digit"),
            (["to-tc"], "0", "4294967296", "does not fit"),
            (["to-tc"], "0", "-5", "sign"),
            (["to-tc"], "0", "+5", "sign"),
            (["to-tc"], "0", "12x", "'x' is not a digit"),
            (["to-tc"], "0", "0x", "no hex digits"),
            (["to-tc"], "0", "0x100000000", "does not fit"),
            (["to-tc"], "0", "", "empty"),
            (["to-tc", "-t", "irig"], "0", "24:00:00", "hours 24 out of range"),
            (["to-tc", "-t", "irig"], "0", "12:00:00.1234",
             "at most 3 decimal places"),
            (["to-frames", "-t", "irig"], None, "01:00:00.00",
             "irig has no frame count"),
            (["to-frames", "--format", "packed"], None, "0x000850C4",
             "no frame count in the packed form"),
            (["to-frames", "--raw"], "0", "01:00:00:00:00:00",
             "longer than 15"),
            (["to-frames", "--raw"], "0", "abc", "no digits"),
            (["to-frames", "--raw"], "0", "01:00 junk", "only a type letter"),
            (["to-frames", "--raw"], "0", " 01:00", "a blank before the first"),
            (["to-frames", "--raw"], "0", "01\x0100", "not timecode text"),
            (["to-frames"], "00:00:00:00", "0", "not a full label"),
            (["to-frames", "-t", "df"], "00:01:00;02", "00:01:00;00",
             "skipped in df"),
            (["to-frames", "--format", "bcd"], "01020304", "010203",
             "four bytes"),
            (["to-frames", "--format", "bytes"], "01020304", "01 02 03 0G",
             "hex digit"),
            (["to-frames", "--format", "packed", "-t", "ndf"], "0",
             "123456789", "more than 8"),
            (["range"], "0", "2147483648", "does not fit"),
            (["range"], "0", "-2147483649", "does not fit"),
            (["range"], "0", "-0x5", "no sign"),
            (["colons"], "0", "12:34", "not a digit"),
            (["userbits"], "0", "0x1FFFFFFFF", "does not fit"),
            (["userbits", "--parse"], "0", "123456789", "more than eight"),
            (["userbits", "--parse"], "0", "zz12", "not a hex digit"),
            (["userbits", "--parse"], "0", "0x", "no hex digits"),
        ]
        for options, good, bad, reason in cases:
            with self.subTest(options=options, input=bad):
                operands = [bad] if good is None else [good, bad]
                code, stdout, stderr = run(*options, *operands)
                self.assertEqual(code, 1)
                lines = stdout.split("\n")
                self.assertEqual(len(lines), len(operands) + 1, stdout)
                self.assertEqual(lines[-2], "")
                if good is not None:
                    self.assertNotEqual(lines[0], "")
                self.assertEqual(len(stderr.splitlines()), 1, stderr)
                self.assertIn(reason, stderr)
                self.assertIn(repr(bad), stderr)

    def test_usage_errors(self):
        cases = [
            ["to-tc", "--bogus", "1"],
            ["to-tc", "-x", "1"],
            ["to-tc", "-t"],
            ["to-tc", "-t", "ntsc", "1"],
            ["to-tc", "-t", "256", "1"],
            ["to-tc", "--format", "hex", "1"],
            ["to-tc", "--merge", "1", "1"],  # merge needs a packed format
            ["to-frames", "--merge", "1", "--format", "packed", "1"],
            ["to-tc", "--irig-subtype", "a", "1"],  # needs --type irig
            ["to-tc", "-t", "irig", "--irig-subtype", "c", "1"],
            ["colons", "--format", "bcd", "1"],
            ["to-tc", "--parse", "1"],
            ["to-tc", "--json=yes", "1"],
            ["to-tc", "-t", "auto", "1"],  # auto only reads
            ["convert", "1"],
            ["types", "1"],
            [],
        ]
        for args in cases:
            with self.subTest(args=args):
                code, stdout, stderr = run(*args)
                self.assertEqual(code, 2)
                self.assertEqual(stdout, "")
                self.assertTrue(stderr.startswith("tcconv: "), stderr)


    def test_output_that_cannot_be_written(self):
        with open("/dev/full", "wb") as full:
            p = subprocess.run([tool_run.TOOL, "to-tc", "-"], input=b"1\n" * 100000,
                               stdout=full, stderr=subprocess.PIPE, timeout=60)
        self.assertEqual(p.returncode, 1)
        self.assertIn(b"cannot write output", p.stderr)


class Batch(unittest.TestCase):
    def test_mixed_lines_keep_their_places(self):
        stdin = b"0\nx\n 1800 \r\n\n4294967296\n0x1E\n107892"
        code, stdout, stderr = run("to-tc", "--with-input", stdin=stdin)
        self.assertEqual(code, 1)
        self.assertEqual(stdout.split("\n"), [
            "0\t00:00:00:00", "x\t", "1800\t00:01:00:00", "",
            "4294967296\t", "0x1E\t00:00:01:00", "107892\t00:59:56:12", ""])
        errors = stderr.splitlines()
        self.assertEqual([re.match(r"tcconv: to-tc: line (\d+): ", e).group(1)
                          for e in errors], ["2", "5"])

    def test_blank_lines_stay_blank_in_every_command(self):
        # A blank line keeps its place and is no error, as null under --json.
        commands = [
            (["to-tc", "-t", "df"], "107892", "01:00:00;00"),
            (["to-frames", "-t", "df"], "01:00:00;00", "107892"),
            (["check", "-t", "df"], "01:00:00;00", "valid"),
            (["range", "-t", "df"], "-1", "2589407"),
            (["add", "-t", "df"], "00:00:00;00 1", "00:00:00;01"),
            (["diff", "-t", "df"], "00:00:00;00 00:00:00;01", "1 00:00:00;01"),
            (["to-clock", "-t", "pal"], "00:00:01.00", "00:00:01.000"),
            (["from-clock", "-t", "pal"], "00:00:01", "00:00:01.00"),
            (["convert", "--to", "pal"], "00:00:01.00", "00:00:01.00"),
            (["colons"], "0102", "01:02"),
            (["userbits"], "1", "00000001"),
        ]
        for args, line, result in commands:
            with self.subTest(args=args):
                code, stdout, stderr = run(*args,
                                           stdin=f"{line}\n\n \r\n{line}\n")
                self.assertEqual((code, stderr), (0, ""))
                self.assertEqual(stdout, f"{result}\n\n\n{result}\n")
                code, stdout, _ = run(*args, "--json", stdin=f"\n{line}\n")
                first, second = stdout.splitlines()
                self.assertEqual(code, 0)
                self.assertIsNone(json.loads(first))
                self.assertEqual(json.loads(second)["result"], result)

    def test_dash_reads_stdin_between_operands(self):
        lines = out("to-frames", "-t", "ndf", "00:00:01:00", "-",
                    "00:00:03:00", stdin="00:00:02:00\n")
        self.assertEqual(lines, ["30", "60", "90"])

    def test_check_verdicts_on_stdout(self):
        code, stdout, stderr = run("check", "-t", "df",
                                   stdin="00:01:00;02\n00:01:00;00\n")
        self.assertEqual(code, 1)
        self.assertEqual(stdout.splitlines()[0], "valid")
        self.assertTrue(stdout.splitlines()[1].startswith("invalid: "))
        self.assertEqual(stderr, "")

    def test_long_batch_agrees_with_operands(self):
        # Standard input and operands take two ways to the output: a batch
        # writes each result where its line goes out, 64 KB at a time. Over
        # some 90 KB of output with bad lines and blank ones among the
        # good, the batch writes the operands' lines, a blank line for each
        # blank one, and the operands' messages, each naming its line.
        labels = out("to-tc", "-t", "df", stdin="".join(
            f"{n * 287}\n" for n in range(9000)))
        commands = [
            (["to-tc", "-t", "df"], [str(n * 287) for n in range(9000)],
             ["x", "99999999", "12a", "4294967296"]),
            (["to-frames", "-t", "df"], labels,
             ["xx", "00:01:00;00", "25:00:00;00"]),
            # The verdict on a skipped label is longer than 64 bytes.
            (["check", "-t", "df"], labels, ["xx", "00:01:00;00"]),
            (["convert", "--from", "df", "--to", "pal"], labels,
             ["xx", "00:01:00;00"]),
        ]
        for args, good, bad in commands:
            with self.subTest(args=args[0]):
                inputs = [bad[n // 97 % len(bad)] if n % 97 == 5 else text
                          for n, text in enumerate(good)]
                code, expected, messages = run(*args, *inputs)
                lines = expected.split("\n")[:-1]
                stdin = []
                for n, text in enumerate(inputs):
                    stdin.append(text)
                    if n % 501 == 7:
                        stdin.append("")
                        lines.insert(len(stdin) - 1, "")
                numbers = [n + 1 for n, text in enumerate(stdin)
                           if text in bad]
                prefix = f"tcconv: {args[0]}: "
                if args[0] != "check":
                    messages = [m.replace(prefix, f"{prefix}line {n}: ", 1)
                                for m, n in zip(messages.splitlines(),
                                                numbers)]
                    messages = "".join(m + "\n" for m in messages)
                self.assertEqual(run(*args, stdin="\n".join(stdin) + "\n"),
                                 (code, "".join(f"{t}\n" for t in lines),
                                  messages))
                self.assertEqual(code, 1)

    def test_hundred_thousand_lines(self):
        stdin = "".join(f"{n}\n" for n in range(100000))
        lines = out("to-tc", "-t", "df", stdin=stdin)
        self.assertEqual(len(lines), 100000)
        self.assertEqual(lines[0], "00:00:00;00")
        self.assertEqual(lines[1800], "00:01:00;02")
        self.assertEqual(lines[17982], "00:10:00;00")
        self.assertEqual(lines[99999], "00:55:36;19")
        back = out("to-frames", "-t", "df", stdin="\n".join(lines))
        self.assertEqual(back, [str(n) for n in range(100000)])


class Json(unittest.TestCase):
    def parse(self, *args, stdin=b""):
        code, stdout, _ = run(*args, stdin=stdin)
        return code, [json.loads(line) for line in stdout.splitlines()]

    def test_results_and_errors(self):
        code, objects = self.parse("to-tc", "-t", "df", "--json",
                                   stdin=b"107892\nnope\n")
        self.assertEqual(code, 1)
        self.assertEqual(objects[0], {"line": 1, "input": "107892",
                                      "count": 107892,
                                      "result": "01:00:00;00"})
        self.assertEqual(objects[1]["line"], 2)
        self.assertIn("not a digit", objects[1]["error"])
        _, objects = self.parse("check", "--json", "-t", "df", "00:01:00;00",
                                "00:01:00;02")
        self.assertEqual(objects[0]["valid"], False)
        self.assertIn("skipped", objects[0]["reason"])
        self.assertEqual(objects[1], {"input": "00:01:00;02", "type": "df",
                                      "valid": True, "count": 1800,
                                      "result": "valid"})
        _, objects = self.parse("range", "--json", "-1")
        self.assertEqual(objects[0]["range"], 2591999)

    def test_any_input_bytes_give_valid_json(self):
        inputs = [b'say "1"', b"back\\slash", b"tab\there", b"bell\x07\x1f",
                  b"del\x7f", b"\xc3\xa9t\xc3\xa9", b"bad\xc3", b"\xff\xfe",
                  b"\xed\xa0\x80", b"\xf4\x90\x80\x80", b"\xe2\x82\xac"]
        code, objects = self.parse("to-frames", "--json",
                                   stdin=b"\n".join(inputs) + b"\n")
        self.assertEqual(code, 1)
        self.assertEqual(len(objects), len(inputs))
        self.assertEqual(objects[0]["input"], 'say "1"')
        self.assertEqual(objects[1]["input"], "back\\slash")
        self.assertEqual(objects[2]["input"], "tab\there")
        self.assertEqual(objects[3]["input"], "bell\x07\x1f")
        self.assertEqual(objects[5]["input"], "\u00e9t\u00e9")
        # A byte of a malformed sequence stands as the code point of its
        # value.
        self.assertEqual(objects[6]["input"], "bad\u00c3")
        self.assertEqual(objects[7]["input"], "\u00ff\u00fe")
        self.assertEqual(objects[8]["input"], "\u00ed\u00a0\u0080")
        self.assertEqual(objects[10]["input"], "\u20ac")
        for o in objects:
            self.assertIn("error", o)

    def test_types_listing(self):
        code, objects = self.parse("types", "--json")
        self.assertEqual(code, 0)
        by_name = {o["name"]: o for o in objects}
        self.assertEqual(by_name["df"], {
            "name": "df", "code": 4, "display_name": "NTSC Drop Frame",
            "labels": 30, "last_frame": 2589407, "separator": ";",
            "letter": "D", "spellings": "29.97 29.97df"})
        self.assertEqual(by_name["df5994b"]["letter"], " ")
        self.assertEqual(by_name["hundredths"]["separator"], "^")
        _, widened = self.parse("types", "--json", "--fields")
        self.assertEqual({o["name"]: o["last_frame"] for o in widened}["ndf"],
                         5183998)

class ValueCommands(unittest.TestCase):
    """add, diff and convert on operands, results worked out by hand."""

    ROWS = [
        # A frame past the last of a ten-minute block, and wrapping.
        (["add", "-t", "df", "00:09:59;29", "1"], "00:10:00;00"),
        (["add", "-t", "df", "00:00:00;00", "-1"], "23:59:59;29"),
        (["add", "-t", "df", "23:59:59;29", "2"], "00:00:00;01"),
        (["add", "-t", "df", "00:00:59;29", "0x1"], "00:01:00;02"),
        # An amount that is a label means its count; a sign negates it.
        (["add", "-t", "df", "00:59:58;00", "00:00:04;10"], "01:00:02;10"),
        (["add", "-t", "df", "01:00:02;10", "-00:00:04;10"], "00:59:58;00"),
        # The type is named, so ':' before the frames reads as well.
        (["add", "-t", "df", "01:00:00:00", "0"], "01:00:00;00"),
        (["add", "-t", "df", "--short", "--suffix", "01:00:00;00", "0"],
         "1:00:00;00 D"),
        (["add", "-t", "df", "01:00:00;00 D", "0"], "01:00:00;00"),
        (["add", "01:00:00:00", "30"], "01:00:01:00"),  # ndf by default
        (["diff", "-t", "df", "00:59:58;00", "01:00:02;10"],
         "130 00:00:04;10"),
        (["diff", "-t", "df", "01:00:02;10", "00:59:58;00"],
         "-130 -00:00:04;10"),
        (["diff", "-t", "df", "00:00:00;00", "00:00:00;00"], "0 00:00:00;00"),
        (["diff", "-t", "df", "00:00:00;00", "23:59:59;29"],
         "2589407 23:59:59;29"),
        (["diff", "-t", "pal", "--colons", "00:00:00.00", "00:00:01.05"],
         "30 00:00:01:05"),
        # 90000 pal frames are 3600 s, 107892.1 df frames.
        (["convert", "--from", "pal", "--to", "df", "01:00:00:00"],
         "01:00:00;00"),
        (["convert", "--from", "pal", "--to", "df", "--rounding", "down",
          "01:00:00.00"], "01:00:00;00"),
        # 107892 df frames are 89999.91 pal frames.
        (["convert", "--from", "df", "--to", "pal", "01:00:00;00"],
         "01:00:00.00"),
        (["convert", "--from", "df", "--to", "pal", "--rounding", "down",
          "01:00:00;00"], "00:59:59.24"),
        (["convert", "--from", "df", "--to", "pal", "--rounding", "up",
          "01:00:00;00"], "01:00:00.00"),
        # Same rate: the count is kept, the label is not.
        (["convert", "--from", "ndf", "--to", "df", "00:01:00:00"],
         "00:01:00;02"),
        # ndf runs at 30000/1001 unless told it is true 30 fps material:
        # 108000 frames are 3603.6 s, or 3600 s at 30.
        (["convert", "--from", "ndf", "--to", "pal", "01:00:00:00"],
         "01:00:03.15"),
        (["convert", "--from", "ndf", "--to", "pal", "--from-rate", "30",
          "01:00:00:00"], "01:00:00.00"),
        (["convert", "--from", "film", "--to", "film2398", "--to-rate",
          "24/1", "10:00:00-00"], "10:00:00_00"),
        # The last pal frame is 86399.96 s, 2073599.04 film frames; up
        # lands on the next day's first.
        (["convert", "--from", "pal", "--to", "film", "23:59:59.24"],
         "23:59:59-23"),
        (["convert", "--from", "pal", "--to", "film", "--rounding", "up",
          "23:59:59.24"], "00:00:00-00"),
        (["convert", "--from", "df", "--to", "df2398", "--suffix",
          "00:10:00;00"], "00:09:59+21 t"),
    ]

    def test_rows(self):
        for args, expected in self.ROWS:
            with self.subTest(args=args):
                self.assertEqual(out(*args), [expected])

    def test_several_inputs_and_json(self):
        self.assertEqual(out("add", "-t", "df", "00:00:00;00", "1",
                             "00:00:00;00", "-1"),
                         ["00:00:00;01", "23:59:59;29"])
        code, stdout, _ = run("diff", "-t", "df", "--json", "00:59:58;00",
                              "01:00:02;10")
        self.assertEqual(code, 0)
        self.assertEqual(json.loads(stdout), {
            "input": "00:59:58;00 01:00:02;10", "frames": 130,
            "duration": "00:00:04;10", "type": "df",
            "result": "130 00:00:04;10"})
        code, stdout, _ = run("convert", "--from", "pal", "--to", "df",
                              "--json", "01:00:00.00")
        self.assertEqual(json.loads(stdout), {
            "input": "01:00:00.00", "from_count": 90000, "count": 107892,
            "result": "01:00:00;00"})
        self.assertEqual(out("add", "-t", "df", "--with-input",
                             "00:09:59;29", "1"),
                         ["00:09:59;29 1\t00:10:00;00"])

    def test_bad_inputs(self):
        # Each gives an empty line, exit 1 and the reason on stderr; the
        # good input beside it still converts.
        cases = [
            (["add", "-t", "df"], ["00:01:00;00", "1"],
             "timecode '00:01:00;00': 00:01:00;00 is skipped in df; "
             "the next label is 00:01:00;02"),
            (["add", "-t", "df"], ["00:00:00;00", "x"],
             "amount 'x': not a full label: expected HH:MM:SS;FF"),
            (["add", "-t", "df"], ["00:00:00;00", "2147483648"],
             "amount '2147483648': does not fit"),
            (["add", "-t", "df"], ["00:00:00;00", "-00:01:00;00"],
             "amount '-00:01:00;00': 00:01:00;00 is skipped in df"),
            (["diff", "-t", "df"], ["junk", "00:00:00;00"],
             "in point 'junk': not a full label"),
            (["diff", "-t", "df"], ["00:00:00;00", "00:00:00.00"],
             "out point '00:00:00.00': type mark '.' names pal, not df"),
            (["convert", "--from", "pal", "--to", "df"], ["25:00:00.00"],
             "hours 25 out of range 00-23 for pal"),
            (["convert", "--from", "df", "--to", "pal"], ["01:00:00;00 P"],
             "type letter 'P' names pal, not df"),
        ]
        for options, bad, reason in cases:
            with self.subTest(options=options, input=bad):
                good = ["00:00:00;00", "0"] if options[0] == "add" else \
                    ["00:00:00;00", "00:00:00;00"] if options[0] == "diff" \
                    else ["00:00:00" + ("." if "pal" == options[2] else ";")
                          + "00"]
                code, stdout, stderr = run(*options, *good, *bad)
                self.assertEqual(code, 1)
                lines = stdout.split("\n")
                self.assertEqual(len(lines), 3, stdout)
                self.assertNotEqual(lines[0], "")
                self.assertEqual(lines[1], "")
                self.assertEqual(len(stderr.splitlines()), 1, stderr)
                self.assertTrue(stderr.startswith(
                    f"tcconv: {options[0]}: {' '.join(bad)!r}: "), stderr)
                self.assertIn(reason, stderr)

    def test_usage_errors(self):
        cases = [
            ["add", "-t", "df", "00:00:00;00"],  # no amount
            ["diff", "-t", "df", "00:00:00;00", "-", "00:00:00;00"],
            ["add", "-t", "irig", "00:00:00.00", "1"],
            ["add", "-t", "3", "00:00:00;00", "1"],
            ["add", "--fields", "-t", "df", "00:00:00;00", "1"],
            ["diff", "--format", "bcd", "00:00:00;00", "00:00:00;00"],
            ["convert", "--from", "pal", "01:00:00:00"],
            ["convert", "-t", "pal", "--from", "pal", "--to", "df", "1"],
            ["convert", "--from", "irig", "--to", "df", "1"],
            ["convert", "--from", "pal", "--to", "auto", "1"],
            ["convert", "--from", "pal", "--to", "df", "--rounding", "half",
             "1"],
            ["convert", "--from", "pal", "--to", "df", "--from-rate", "0",
             "1"],
            ["convert", "--from", "pal", "--to", "df", "--to-rate", "25/0",
             "1"],
            ["convert", "--from", "pal", "--to", "df", "--to-rate", "-25",
             "1"],
            ["convert", "--from", "pal", "--to", "df", "--to-rate", "2.5",
             "1"],
            ["to-tc", "--rounding", "up", "1"],
        ]
        for args in cases:
            with self.subTest(args=args):
                code, stdout, stderr = run(*args)
                self.assertEqual(code, 2)
                self.assertEqual(stdout, "")
                self.assertTrue(stderr.startswith("tcconv: "), stderr)

    def test_batch(self):
        # Two fields a line, apart by any blanks; a label keeps its type
        # letter after one space. Lines keep their places.
        stdin = ("00:09:59;29 1\n"
                 "  00:00:00;00\t-1 \r\n"
                 "01:00:00;00 D 00:00:00;01 D\n"
                 "00:00:00;00\n"
                 "00:00:00;00 1 2\n"
                 "\n"
                 "00:01:00;00 1\n")
        code, stdout, stderr = run("add", "-t", "df", "--with-input",
                                   stdin=stdin)
        self.assertEqual(code, 1)
        self.assertEqual(stdout.split("\n"), [
            "00:09:59;29 1\t00:10:00;00",
            "00:00:00;00\t-1\t23:59:59;29",
            "01:00:00;00 D 00:00:00;01 D\t01:00:00;01",
            "00:00:00;00\t", "00:00:00;00 1 2\t", "", "00:01:00;00 1\t",
            ""])
        errors = stderr.splitlines()
        self.assertEqual([re.match(r"tcconv: add: line (\d+): ", e).group(1)
                          for e in errors], ["4", "5", "7"])
        self.assertIn("too few fields: expected 2 separated by blanks, got 1",
                      errors[0])
        # A third field is named as one too many, not as a type letter.
        self.assertIn("too many fields: expected 2 separated by blanks, got 3",
                      errors[1])
        lines = out("diff", "-t", "df", "--json",
                    stdin="00:59:58;00 01:00:02;10\n")
        self.assertEqual(json.loads(lines[0])["frames"], 130)
        self.assertEqual(json.loads(lines[0])["line"], 1)
        self.assertEqual(
            out("convert", "--from", "pal", "--to", "df", "00:00:00.00", "-",
                stdin="01:00:00.00\n"),
            ["00:00:00;00", "01:00:00;00"])

    def test_long_bad_line_is_quoted_short(self):
        # A 10 MB bad line: one short message that gives its length, one
        # empty output line, and the lines around it still convert.
        long_line = "9" * (10 << 20)
        for args, stdin in [
                (["to-frames"], f"00:00:01:00\n{long_line}\n00:00:02:00\n"),
                (["add", "-t", "ndf"],
                 f"00:00:01:00 1\n00:00:00:00 {long_line}\n00:00:02:00 1\n"),
                (["convert", "--from", "ndf", "--to", "pal"],
                 f"00:00:01:00\n{long_line}\n00:00:02:00\n")]:
            with self.subTest(args=args):
                code, stdout, stderr = run(*args, stdin=stdin)
                self.assertEqual(code, 1)
                self.assertEqual(len(stdout.split("\n")), 4)
                self.assertEqual(stdout.split("\n")[1], "")
                self.assertLess(len(stderr), 400, stderr[:400])
                self.assertIn("...' (", stderr)
                self.assertIn(f"{len(long_line) + (12 if args[0] == 'add' else 0)}"
                              " bytes)", stderr)
        code, _, stderr = run("to-tc", "--type", "x" * 100000, "1")
        self.assertEqual(code, 2)
        self.assertLess(len(stderr), 400)


class ValueDays(unittest.TestCase):
    """Over whole days: add, diff and convert agree with integer arithmetic
    done here on the counts that to-tc and to-frames give."""

    written = {}  # the labels of a day by type name, written once a run

    def labels(self, type_name, day, counts):
        """count -> the label that to-tc writes, for the counts given: the
        whole day's labels in a full sweep, written once a run. Written as
        the C function writes them, as df2398's day here is the library's
        2073600."""
        if not FULL_SWEEP:
            counts = sorted(set(counts))
            return dict(zip(counts, out("to-tc", "--raw", "-t", type_name,
                                        stdin="\n".join(map(str, counts)))))
        if type_name not in self.written:
            self.written[type_name] = out(
                "to-tc", "--raw", "-t", type_name,
                stdin="\n".join(map(str, range(day))))
        self.assertEqual(len(self.written[type_name]), day)
        return self.written[type_name]

    def test_drop_frame_day_add_and_diff(self):
        day = 2589408
        # Every label plus 1799 frames (a minute, less a frame, wrapping
        # past midnight), and from every label to the day's first.
        n = 1799
        counts = swept(day)
        labels = self.labels("df", day,
                             [*counts, *((c + n) % day for c in counts)])
        sums = out("add", "-t", "df",
                   stdin="".join(f"{labels[c]} {n}\n" for c in counts))
        self.assertEqual(sums, [labels[(c + n) % day] for c in counts])
        diffs = out("diff", "-t", "df",
                    stdin="".join(f"{labels[c]} 00:00:00;00\n" for c in counts))
        self.assertEqual(diffs, [
            f"{-c} {'-' if c else ''}{labels[c]}" for c in counts])

    def expected_conversions(self, counts, from_rate, to_rate, day, rounding):
        """The target count of each count, wrapped into the target's day:
        count * from_den * to_num / (from_num * to_den), rounded."""
        k = from_rate[1] * to_rate[0]
        q = from_rate[0] * to_rate[1]
        if rounding == "down":
            return [c * k // q % day for c in counts]
        if rounding == "up":
            return [-(-c * k // q) % day for c in counts]
        return [(2 * c * k + q) // (2 * q) % day for c in counts]

    def assert_conversions(self, src, src_rate, src_day, dst, dst_rate,
                           dst_day, roundings):
        counts = swept(src_day)
        sources = self.labels(src, src_day, counts)
        wanted = {rounding: self.expected_conversions(
            counts, src_rate, dst_rate, dst_day, rounding)
            for rounding in roundings}
        targets = self.labels(dst, dst_day,
                              [t for ts in wanted.values() for t in ts])
        for rounding in roundings:
            with self.subTest(src=src, dst=dst, rounding=rounding):
                got = out("convert", "--from", src, "--to", dst,
                          "--rounding", rounding,
                          stdin="\n".join(sources[c] for c in counts))
                self.assertEqual(got, [targets[t] for t in wanted[rounding]])

    def test_df_to_pal_day_nearest(self):
        self.assert_conversions("df", (30000, 1001), 2589408,
                                "pal", (25, 1), 2160000, ("nearest",))

    def test_df_to_pal_day_down_and_up(self):
        self.assert_conversions("df", (30000, 1001), 2589408,
                                "pal", (25, 1), 2160000, ("down", "up"))

    def test_pal_to_df_day(self):
        self.assert_conversions("pal", (25, 1), 2160000,
                                "df", (30000, 1001), 2589408, ("nearest",))

    def test_film_to_df2398_day(self):
        # 1000 df2398 frames for every 1001 of film.
        self.assert_conversions("film", (24, 1), 2073600,
                                "df2398", (24000, 1001), 2073600,
                                ("nearest",))


class AgreesWithPython(unittest.TestCase):
    """The tool on the C++ layer and the Python layer give the same
    verdicts, reasons and values, byte for byte, over whole days."""

    TYPES = {  # name: (separator, labels per second)
        "film": ("-", 24), "ndf": (":", 30), "df": (";", 30),
        "pal": (".", 25), "pal50": (".", 50), "df5994": (";", 60),
        "df5994b": (";", 60), "ndf60": (":", 60), "hundredths": ("^", 100),
        "film2398": ("_", 24), "df2398": ("+", 24)}

    @classmethod
    def setUpClass(cls):
        sys.path.append(f"{tool_run.SOURCE_DIR}/bindings/python")
        try:
            import tcconv
        except Exception as e:  # noqa: BLE001 - any failure to load skips
            raise unittest.SkipTest(f"the Python package does not load: {e}")
        if not hasattr(tcconv, "check_label"):
            raise unittest.SkipTest("the Python value layer is not built here")
        cls.py = tcconv

    def texts(self, name, hours):
        sep, labels = self.TYPES[name]
        return [f"{h:02}:{m:02}:{s:02}{sep}{f:02}" for h in hours
                for m in range(60) for s in range(60) for f in range(labels)]

    def assert_check_agrees(self, name, texts):
        verdicts = out_lines("check", "-t", name, stdin="\n".join(texts))
        self.assertEqual(len(verdicts), len(texts))
        for text, verdict in zip(texts, verdicts):
            reason = self.py.check_label(text, name)
            expected = "valid" if reason is None else "invalid: " + reason
            if verdict != expected:
                self.assertEqual(verdict, expected, text)

    def test_check_over_a_day(self):
        self.assert_check_agrees("df", self.texts("df", SWEPT_HOURS))

    def assert_first_and_last_hour_agree(self, names):
        for name in names:
            with self.subTest(type=name):
                self.assert_check_agrees(name, self.texts(name, (0, 23)))

    def test_check_first_and_last_hour_of_types_to_30_labels(self):
        self.assert_first_and_last_hour_agree(
            [n for n, (_, labels) in self.TYPES.items() if labels <= 30])

    def test_check_first_and_last_hour_of_types_over_30_labels(self):
        self.assert_first_and_last_hour_agree(
            [n for n, (_, labels) in self.TYPES.items() if labels > 30])

    def assert_values_agree(self, counts):
        labels = out("to-tc", "-t", "df", stdin="\n".join(map(str, counts)))
        values = [self.py.Timecode(c, "df") for c in counts]
        self.assertEqual([str(v) for v in values], labels)
        got = out("add", "-t", "df",
                  stdin="".join(f"{t} -1799\n" for t in labels))
        self.assertEqual(got, [str(v + -1799) for v in values])
        got = out("diff", "-t", "df",
                  stdin="".join(f"01:00:00;00 {t}\n" for t in labels))
        hour = self.py.Timecode(107892, "df")
        self.assertEqual([int(line.split()[0]) for line in got],
                         [v - hour for v in values])
        got = out("convert", "--from", "df", "--to", "pal", "--rounding",
                  "down", stdin="\n".join(labels))
        self.assertEqual(got, [str(v.convert("pal", "down")) for v in values])

    # A drop-frame day in two halves, each a test of its own.
    def test_values_over_the_first_half_of_a_day(self):
        day = 2589408
        self.assert_values_agree([c for c in swept(day) if c < day // 2])

    def test_values_over_the_second_half_of_a_day(self):
        day = 2589408
        self.assert_values_agree([c for c in swept(day) if c >= day // 2])


class Documentation(unittest.TestCase):
    """The help, the man page and the tool's page of the documents name the
    same types and options as the tool accepts."""

    def type_names(self):
        return [line.split()[0] for line in out("types")[1:]]

    def test_help_man_and_docs_list_every_type_and_option(self):
        names = self.type_names()
        self.assertIn("df2398", names)
        help_text = "\n".join(out("--help"))
        with open(f"{tool_run.SOURCE_DIR}/tools/tcconv.1", encoding="utf-8") as f:
            man = f.read().replace("\\-", "-").replace("\\fB", "").replace(
                "\\fR", "").replace("\\fI", "")
        with open(f"{tool_run.SOURCE_DIR}/docs/tool.md", encoding="utf-8") as f:
            docs = f.read()
        options = re.findall(r"--[a-z][a-z-]*", help_text)
        self.assertIn("--irig-subtype", options)
        for doc_name, doc in [("help", help_text), ("man", man),
                              ("docs", docs)]:
            for name in names:
                with self.subTest(doc=doc_name, type=name):
                    self.assertRegex(doc, rf"(?m)^\W*{name}\b")
            for option in set(options):
                with self.subTest(doc=doc_name, option=option):
                    self.assertIn(option, doc)

    def test_examples_print_what_they_show(self):
        # Every "$ tcconv ..." example of the man page without a pipe or
        # redirection, with the lines after it up to the next prompt, runs
        # as shown. The README's and docs/'s examples are run by
        # tests/docs/run_examples.py.
        import shlex
        for doc_name in ("tools/tcconv.1",):
            with open(f"{tool_run.SOURCE_DIR}/{doc_name}", encoding="utf-8") as f:
                text = f.read().replace("\\-", "-")
            blocks = re.findall(r"(?m)^\$ (tcconv [^\n]*)\n((?:(?!\$ |```|\.fi)[^\n]*\n)*)",
                                text)
            self.assertGreater(len(blocks), 3, doc_name)
            for command, shown in blocks:
                if re.search(r"[|<>]", command):
                    continue
                with self.subTest(doc=doc_name, command=command):
                    args = shlex.split(command.split("  #")[0])[1:]
                    self.assertEqual(out_lines(*args), shown.splitlines())

    def test_every_command_has_help(self):
        for command in ["to-tc", "to-frames", "check", "range", "types",
                        "colons", "userbits", "add", "diff", "convert",
                        "span-contains", "span-overlap", "span-convert"]:
            with self.subTest(command=command):
                self.assertTrue(out(command, "--help")[0].startswith(
                    f"Usage: tcconv {command}"))
                self.assertEqual(out("help", command), out(command, "--help"))

    def test_version_is_the_headers(self):
        with open(f"{tool_run.SOURCE_DIR}/include/tcconv.h", encoding="utf-8") as f:
            header = f.read()
        parts = [re.search(rf"#define TCCONV_VERSION_{p} (\d+)", header)
                 .group(1) for p in ("MAJOR", "MINOR", "PATCH")]
        self.assertEqual(out("--version"), ["tcconv " + ".".join(parts)])


if __name__ == "__main__":
    tool_run.main()
