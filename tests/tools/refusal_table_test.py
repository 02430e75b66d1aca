"""The shared table of bad and odd inputs (tests/data/refusals.json), each
row given to the tool's own command or option of its kind: the verdict
and the reason must be the core's, as every other layer shows them. The
tool names its option before an option's reason ("tcconv: --rounding:
..."), writes an operand's reason as the "error" of its --json line, and
may add a hint after the reason ("; --wrap writes it ...").

Run as: refusal_table_test.py PATH_TO_TCCONV SOURCE_DIR [TEST...]
or, with TCCONV_CLI and TCCONV_SOURCE_DIR naming the two, as
python3 -m unittest refusal_table_test in this folder.
"""
import json
import os
import unittest
from fractions import Fraction

import tool_run
from tool_run import run

# The kinds the tool has no operand or option for: a rate as a float, a
# time as a fraction of seconds, two values of different types (its
# commands read labels of one type), and durations and ranges. A negative count is its own operand
# grammar's ("a sign is not allowed"), before any type's range.
SKIPPED_KINDS = {"real-rate", "seconds", "mix"}


def skipped(row):
    return row["kind"] in SKIPPED_KINDS or row["kind"].startswith(
        ("duration", "range")) or (
        row["kind"] == "count" and row["input"] < 0)


# A label of one hour in df, and the pal count it moves to at the rate R:
# 107892 frames at R frames a second, at 25, halves up.
LABEL = "01:00:00;00"


def _pal_count(rate):
    exact = Fraction(107892 * 25) / Fraction(*rate)
    return int(exact + Fraction(1, 2)) % 2160000


def _option(option, *args):
    """(None, reason of the option) of a refused run, or (stdout, None)."""
    code, stdout, stderr = run(*args)
    if code == 0:
        return stdout, None
    line = stderr.split("\n")[0]
    prefix = f"tcconv: {option}: "
    if not line.startswith(prefix):
        raise AssertionError(f"{args}: exit {code}: {stderr}")
    return None, line[len(prefix):]


def _json(*args):
    """The --json line of one operand: (the line, its error or None)."""
    _, stdout, _ = run("--json", *args)
    line = json.loads(stdout.split("\n")[0])
    return line, line.get("error")


def _type(row):
    stdout, reason = _option("--type", "-t", row["input"], "--json", "check",
                             "00:00:00:00")
    return (json.loads(stdout)["type"] if stdout else None), reason


def _rate(row):
    stdout, reason = _option("--from-rate", "--from", "df", "--to", "pal",
                             "--from-rate", row["input"], "--json",
                             "convert", LABEL)
    if reason is not None:
        return None, reason
    count = json.loads(stdout)["count"]
    return (list(row["result"]) if count == _pal_count(row["result"])
            else count), None


def _rounding(row):
    stdout, reason = _option("--rounding", "--from", "df", "--to", "pal",
                             "--rounding", row["input"], "convert", LABEL)
    return (row["input"] if stdout else None), reason


def _count_of(line, reason):
    return (None if reason else line["count"]), reason


def _convert(row):
    label = tool_run.out("-t", row["type"], "to-tc", str(row["input"]))[0]
    line, reason = _json("--from", row["type"], "--to", row["to"],
                         "--from-rate", row["rate"], "--to-rate",
                         row["toRate"], "convert", label)
    return _count_of(line, reason)


def _time_string(row):
    label = tool_run.out("-t", row["type"], "to-tc", str(row["input"]))[0]
    line, reason = _json("-t", row["type"], "--rate", row["rate"],
                         "--places", str(row["places"]), "to-clock", label)
    return (None if reason else line["result"]), reason


# The run of each kind: (what the row's "result" holds, the reason).
CALLS = {
    "rate": _rate,
    "rounding": _rounding,
    "spelling": _type,
    "type-number": _type,
    "count": lambda row: _count_of(*_json(
        "-t", row["type"], "to-tc", "--", str(row["input"]))),
    "label": lambda row: _count_of(*_json(
        "-t", row["type"], "to-frames", "--", row["input"])),
    "clock": lambda row: _count_of(*_json(
        "-t", row["type"], "from-clock", "--", row["input"])),
    "bcd": lambda row: _count_of(*_json(
        "-t", row["type"], "to-frames", "--format", "bcd",
        "".join(f"{b:02X}" for b in row["input"]))),
    "convert": _convert,
    "time-string": _time_string,
}


class RefusalTable(unittest.TestCase):
    def test_every_row_gets_its_verdict_and_reason(self):
        path = os.path.join(tool_run.SOURCE_DIR, "tests", "data",
                            "refusals.json")
        with open(path, encoding="utf-8") as f:
            cases = json.load(f)["cases"]
        self.assertTrue(cases)
        for row in cases:
            if skipped(row):
                continue
            with self.subTest(kind=row["kind"], input=row.get("input")):
                got, reason = CALLS[row["kind"]](row)
                if "result" in row:
                    self.assertIsNone(reason)
                    if row["kind"] == "count":
                        continue
                    self.assertEqual(got, row["result"])
                elif "reason" in row:
                    self.assertIsNotNone(reason, got)
                    if reason != row["reason"]:
                        self.assertTrue(
                            reason.startswith(row["reason"] + "; "), reason)
                else:
                    self.assertIsNotNone(reason, got)
                    self.assertTrue(reason.startswith(row["reasonStarts"]),
                                    reason)


if __name__ == "__main__":
    tool_run.main()
