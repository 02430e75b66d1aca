"""tcconv.edl: every fixture written back byte for byte from each kind of
source, the shared table of findings (tests/data/edl/findings.json), the
refusals as EdlError, and, when TCCONV_CLI names the tool, the same bytes
and findings as `tcconv edl` for every operation over every fixture and
every case of the table."""

import json
import os
import pathlib
import subprocess
import sys
import tempfile
import unittest
from decimal import Decimal
from unittest import mock

from tcconv import Duration, TimeRange, Type, edl

DATA = pathlib.Path(__file__).resolve().parents[3] / "tests" / "data" / "edl"

# Each fixture with the rate it was cut at (as the tool's tests read them).
FIXTURES = {
    "fcm_changes.edl": "29.97",
    "dissolve_wipe.edl": "25",
    "speed.edl": "25",
    "audio_split.edl": "30",
    "bom_latin1.edl": "24",
}


def table():
    with open(DATA / "findings.json", encoding="utf-8") as f:
        cases = json.load(f)["cases"]
    # The table's lists are bytes, written as the characters of Latin-1.
    return [dict(c, list=c["list"].encode("latin-1")) for c in cases]


def rows_table():
    with open(DATA / "rows.json", encoding="utf-8") as f:
        return json.load(f)


def findings(rows):
    return [edl.Finding(r["line"], r["column"], r["reason"]) for r in rows]


class RoundTripTest(unittest.TestCase):
    def test_every_fixture_comes_back_from_each_kind_of_source(self):
        for name, rate in FIXTURES.items():
            path = DATA / name
            data = path.read_bytes()
            text = data.decode("utf-8", "surrogateescape")
            with self.subTest(name):
                with open(path, "rb") as f:
                    sources = [data, bytearray(data), memoryview(data), path,
                               f, text]
                    lists = [edl.read(s, rate) for s in sources]
                for lst in lists:
                    self.assertEqual(bytes(lst), data)
                    self.assertEqual(lst.events, lists[0].events)
                    self.assertEqual(lst.findings, ())
                self.assertEqual(lists[-1].to_str(), text)
                lst = lists[0]
                self.assertTrue(lst.events)
                # Operations that change no timecode write back every byte.
                self.assertEqual(lst.offset(0).to_bytes(), data)
                self.assertEqual(lst.offset(0, side="both"), lst)
                if all(e.type == lst.type for e in lst.events):
                    self.assertEqual(lst.relabel(lst.type).to_bytes(), data)
                for e in lst.events:
                    self.assertEqual(e.record.duration, e.record.end
                                     - e.record.start)
                    self.assertIsNotNone(e.source)

    def test_events_of_the_fixtures(self):
        speed = edl.read(DATA / "speed.edl", "25")
        self.assertEqual([e.speed for e in speed.events],
                         [Decimal("12.5"), Decimal("0.0"), Decimal("50.0"),
                          Decimal("-50.0")])
        wipe = edl.read(DATA / "dissolve_wipe.edl", "25").events
        self.assertEqual([(e.transition, e.frames) for e in wipe
                          if e.frames is not None],
                         [("D", 25), ("W001", 12), ("K", 10)])
        fcm = edl.read(DATA / "fcm_changes.edl", "29.97").events
        self.assertEqual([e.type for e in fcm], [Type.DF, Type.DF, Type.NDF,
                                                 Type.DF, Type.DF])
        self.assertEqual(fcm[0].record, TimeRange.between(
            "01:00:00;00", "01:00:05;00", "df"))
        latin = edl.read(DATA / "bom_latin1.edl", "24")
        self.assertTrue(latin.to_str().startswith(
            "\ufeffTITLE: CAF\udcc9 SC\udcc8NE"))

    def test_a_label_that_does_not_read_gives_no_range(self):
        for record_in in ("01:00:00", "01:00:61:00"):
            lst = edl.read("001  AX  V  C  00:00:00:00 00:00:01:00 "
                           f"{record_in} 01:00:01:00\n", "25")
            (event,) = lst.events
            self.assertEqual(event.source, TimeRange.between(
                "00:00:00:00", "00:00:01:00", "25"))
            self.assertIsNone(event.record)
            self.assertEqual(event.labels[2], record_in)
            self.assertEqual([f.column for f in lst.findings], [40])

    def test_to_frame_without_pandas(self):
        with mock.patch.dict(sys.modules, {"pandas": None}):
            with self.assertRaisesRegex(ImportError, "needs pandas"):
                edl.read(DATA / "speed.edl", "25").to_frame()

    def test_to_frame(self):
        try:
            import pandas  # noqa: F401
        except ImportError:
            self.skipTest("to_frame needs pandas (Debian's python3-pandas)")
        frame = edl.read(DATA / "dissolve_wipe.edl", "25").to_frame()
        self.assertEqual(len(frame), 8)
        self.assertEqual(list(frame["record_in"][:2]),
                         ["01:00:00:00", "01:00:04:00"])
        self.assertEqual(list(frame["frames"].dropna()), [25, 12, 10])
        self.assertIsInstance(frame["record"][0], TimeRange)
        # The columns and rows of the table that JavaScript's toRows gives
        # too (tests/data/edl/rows.json).
        rows = rows_table()
        for fixture in rows["fixtures"]:
            with self.subTest(fixture["file"]):
                frame = edl.read(DATA / fixture["file"],
                                 fixture["type"]).to_frame()
                self.assertEqual(list(frame.columns), rows["columns"])
                got = [[None if pandas.isna(v) else
                        str(v) if isinstance(v, TimeRange) else
                        float(v) if isinstance(v, Decimal) else v
                        for v in row]
                       for row in frame.itertuples(index=False)]
                self.assertEqual(got, fixture["rows"])

    def test_splits(self):
        for fixture in rows_table()["fixtures"]:
            lst = edl.read(DATA / fixture["file"], fixture["type"])
            self.assertEqual([{"line": s.line, "type": s.type.name.lower(),
                               "delay": s.delay.frames, "label": s.label}
                              for s in lst.splits], fixture["splits"])
        (split,) = edl.read(DATA / "audio_split.edl", "30").splits
        self.assertEqual(split.delay, Duration(8, "30"))
        self.assertEqual(split.type, Type.NDF)


class FindingsTableTest(unittest.TestCase):
    def test_check_gives_the_table_findings(self):
        for case in table():
            with self.subTest(case["name"]):
                lst = edl.read(case["list"], case["type"])
                self.assertEqual(lst.check(), findings(case["findings"]))
                self.assertEqual(bytes(lst), case["list"])

    def test_an_operation_refuses_a_list_with_findings_of_reading(self):
        refused = 0
        for case in table():
            lst = edl.read(case["list"], case["type"])
            if not lst.findings:
                continue
            refused += 1
            with self.subTest(case["name"]):
                with self.assertRaises(edl.EdlError) as caught:
                    lst.offset(1)
                self.assertIsInstance(caught.exception, ValueError)
                self.assertEqual(caught.exception.findings, lst.findings)
                self.assertEqual(str(caught.exception), str(lst.findings[0]))
        self.assertGreater(refused, 5)


class ArgumentTest(unittest.TestCase):
    LIST = ("001  AX  V  C  00:00:00:00 00:00:05:00 00:00:10:00 "
            "00:00:15:00\n")

    def test_offset_by_frames_label_or_duration(self):
        lst = edl.read(self.LIST, "25")
        moved = [lst.offset(25), lst.offset("00:00:01:00"),
                 lst.offset(Duration(25, "25"))]
        self.assertEqual({bytes(m) for m in moved}, {
            b"001  AX  V  C  00:00:00:00 00:00:05:00 00:00:11:00 00:00:16:00\n"})
        self.assertEqual(bytes(lst.offset(25, side="source")).split()[4:],
                         [b"00:00:01:00", b"00:00:06:00", b"00:00:10:00",
                          b"00:00:15:00"])

    def test_offset_by_a_duration_of_a_type(self):
        # The verdicts of tests/data/edl/findings.json, on a list whose
        # labels read at every rate.
        with open(DATA / "findings.json", encoding="utf-8") as f:
            rows = json.load(f)["offsets"]["rows"]
        for row in rows:
            with self.subTest(row=row):
                lst = edl.read("FCM: NON-DROP FRAME\n" + self.LIST,
                               row["type"])
                by = Duration(row["by"], row["by_type"])
                if "reason" in row:
                    with self.assertRaises(ValueError) as caught:
                        lst.offset(by)
                    self.assertNotIsInstance(caught.exception, edl.EdlError)
                    self.assertEqual(str(caught.exception), row["reason"])
                else:
                    self.assertEqual(lst.offset(by),
                                     lst.offset(row["frames"]))

    def test_refusals_and_wrong_arguments(self):
        lst = edl.read(self.LIST, "25")
        with self.assertRaisesRegex(edl.EdlError, r"^1:\d+: event 001 .*"
                                    "falls below zero"):
            lst.offset(-251)
        with self.assertRaisesRegex(ValueError, "unknown side 'left'"):
            lst.offset(1, side="left")
        with self.assertRaisesRegex(ValueError, "rounding"):
            lst.conform("30", rounding="sideways")
        with self.assertRaisesRegex(edl.EdlError, "labels a second"):
            lst.relabel("30")
        with self.assertRaises(TypeError):
            lst.offset(1.5)
        with self.assertRaises(ValueError):
            lst.offset("01:00")
        with self.assertRaises(ValueError):
            edl.read(self.LIST, "irig")
        with self.assertRaises(TypeError):
            edl.read(42, "25")  # type: ignore[arg-type]


def _tool():
    return os.environ.get("TCCONV_CLI")


# The tool's environment: this process's, without the sanitizer runtime
# that a sanitizer build preloads for the extension, which the tool links
# in itself.
_TOOL_ENV = {k: v for k, v in os.environ.items() if k != "LD_PRELOAD"}


@unittest.skipUnless(_tool(), "TCCONV_CLI does not name a tcconv tool")
class AgainstToolTest(unittest.TestCase):
    """Each operation of the layer against `tcconv edl` on the same file:
    the same bytes, or the same findings with the tool's exit status 1."""

    def run_tool(self, path, *args):
        p = subprocess.run([_tool(), "edl", *args, str(path)],
                           capture_output=True, timeout=60, env=_TOOL_ENV)
        if p.returncode == 0:
            return p.stdout, []
        self.assertEqual(p.returncode, 1, p.stderr)
        lines = p.stderr.decode("utf-8", "surrogateescape").splitlines()
        self.assertTrue(lines[-1].startswith("tcconv: edl: "), lines)
        prefix = f"tcconv: edl: {path}:"
        self.assertTrue(all(s.startswith(prefix) for s in lines[:-1]), lines)
        return None, [s[len(prefix):] for s in lines[:-1]]

    def layer(self, call):
        try:
            return bytes(call()), []
        except edl.EdlError as err:
            return None, [str(f) for f in err.findings]

    def compare(self, path, lst, rate):
        self.assertEqual(
            [str(f) for f in lst.check()],
            [f"{f['line']}:{f['column']}: {f['reason']}" for f in json.loads(
                subprocess.run([_tool(), "edl", "check", "--type", rate,
                                "--json", str(path)], capture_output=True,
                               timeout=60, env=_TOOL_ENV).stdout)])
        for by in ("1", "-1", "250", "-2000000"):
            for side in ("record", "source", "both"):
                self.assertEqual(
                    self.layer(lambda: lst.offset(by, side=side)),
                    self.run_tool(path, "offset", "--type", rate, "--by", by,
                                  "--side", side), (by, side))
        for to in ("23.976", "24", "25", "29.97", "ndf", "30", "59.94",
                   "50"):
            for rounding in ("nearest", "down", "up"):
                self.assertEqual(
                    self.layer(lambda: lst.conform(to, rounding)),
                    self.run_tool(path, "conform", "--from", rate, "--to", to,
                                  "--rounding", rounding), (to, rounding))
        labels = {"29.97": ("df", "ndf"), "30": ("df", "ndf"),
                  "25": ("pal",), "24": ("film",)}
        for to in labels.get(rate, ()):
            self.assertEqual(self.layer(lambda: lst.relabel(to)),
                             self.run_tool(path, "relabel", "--type", rate,
                                           "--to", to), to)

    def test_every_operation_over_every_fixture(self):
        for name, rate in FIXTURES.items():
            with self.subTest(name):
                self.compare(DATA / name, edl.read(DATA / name, rate), rate)

    def test_every_operation_over_the_findings_table(self):
        with tempfile.TemporaryDirectory() as folder:
            for k, case in enumerate(table()):
                path = pathlib.Path(folder) / f"case{k}.edl"
                path.write_bytes(case["list"])
                with self.subTest(case["name"]):
                    self.compare(path, edl.read(case["list"], case["type"]),
                                 case["type"])


if __name__ == "__main__":
    unittest.main()
