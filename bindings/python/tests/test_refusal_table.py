"""The shared table of bad and odd inputs (tests/data/refusals.json), each
row given to the Python call of its kind: the verdict and the reason must
be the core's, as every other layer shows them. The exception class is
Python's own (ValueError, TypeError, InvalidTimecodeError); its text is
the reason."""

import json
import pathlib
import unittest
from fractions import Fraction

from tcconv import Timecode
from tcconv._values import _rate_terms

TABLE = (pathlib.Path(__file__).resolve().parents[3] / "tests" / "data"
         / "refusals.json")


def _type_number(text):
    """A type given as a number: an int for a whole number's text, else a
    float."""
    return int(text) if text.isdigit() else float(text)


def _mix(row):
    a, b = Timecode(0, row["type"]), Timecode(0, row["other"])
    for call in (lambda: a + b, lambda: a - b, lambda: a < b):
        try:
            call()
        except TypeError as e:
            if str(e) != row["reason"]:
                raise AssertionError(f"{e} from one of +, -, <") from e
        else:
            raise AssertionError("two types mixed")
    return a + b


# The call of each kind, returning what the row's "result" holds.
CALLS = {
    "rate": lambda row: (
        Timecode(0, "pal").convert("pal", rate=row["input"]),
        list(_rate_terms(row["input"])))[1],
    "real-rate": lambda row: list(_rate_terms(float(row["input"]))),
    "rounding": lambda row: (
        Timecode(0, "pal").convert("df", rounding=row["input"]),
        row["input"])[1],
    "spelling": lambda row: Timecode(0, row["input"])._name,
    "type-number": lambda row: Timecode(
        0, _type_number(row["input"]))._name,
    "count": lambda row: Timecode(row["input"], row["type"]).count,
    "label": lambda row: Timecode.parse(row["input"], row["type"],
                                        strict=True).count,
    "clock": lambda row: Timecode.from_time_string(row["input"],
                                                   row["type"]).count,
    "time-string": lambda row: Timecode(row["input"], row["type"])
    .to_time_string(places=row["places"], rate=row["rate"]),
    "seconds": lambda row: Timecode.from_seconds(
        Fraction(*row["input"]), row["type"]).count,
    "bcd": lambda row: Timecode.from_bcd(bytes(row["input"]), row["type"],
                                         strict=True)[0].count,
    "convert": lambda row: Timecode(row["input"], row["type"]).convert(
        row["to"], rate=row["rate"], to_rate=row["toRate"]).count,
    "mix": _mix,
}


class RefusalTableTest(unittest.TestCase):
    def test_every_row_gets_its_verdict_and_reason(self):
        cases = json.loads(TABLE.read_text(encoding="utf-8"))["cases"]
        self.assertTrue(cases)
        for row in cases:
            # Durations and ranges are read by test_durations.SharedTableTest.
            if row["kind"].startswith(("duration", "range")):
                continue
            with self.subTest(kind=row["kind"], input=row.get("input")):
                got, reason = None, ""
                try:
                    got = CALLS[row["kind"]](row)
                except (ValueError, TypeError) as e:
                    reason = str(e)
                if "result" in row:
                    self.assertEqual(reason, "")
                    self.assertEqual(got, row["result"])
                elif "reason" in row:
                    self.assertEqual(reason, row["reason"])
                else:
                    self.assertTrue(reason.startswith(row["reasonStarts"]),
                                    reason)


if __name__ == "__main__":
    unittest.main()
