"""tcconv.subtitles and tcconv.scc: every fixture written back byte for
byte from each kind of source, the shared table of findings
(tests/data/subs/findings.json), shift and back as the identity in every
form of a shift, each operation's times against exact arithmetic, cue
labels and snapping over the whole day, and, when TCCONV_CLI names a tool
that has the commands, the same bytes and findings as `tcconv subs` and
`tcconv scc`."""

import json
import os
import pathlib
import subprocess
import tempfile
import unittest
from datetime import timedelta
from decimal import Decimal
from fractions import Fraction

from tcconv import Duration, Type, _core, maximum, rate, scc, subtitles

DATA = pathlib.Path(__file__).resolve().parents[3] / "tests" / "data" / "subs"
SUBS = ("bom_crlf.srt", "dot_variant.srt", "every_block.vtt")
CAPTIONS = {"drop_frame.scc": Type.DF, "non_drop.scc": Type.NDF}

READERS = {"subs": subtitles.read, "scc": scc.read}
ERRORS = {"subs": subtitles.SubtitleError, "scc": scc.SccError}


def table():
    # A case's file is bytes, written as Latin-1 text.
    with open(DATA / "findings.json", encoding="utf-8") as f:
        cases = json.load(f)["cases"]
    return [dict(c, file=c["file"].encode("latin-1")) for c in cases]


def findings(rows):
    return [subtitles.Finding(r["line"], r["column"], r["reason"])
            for r in rows]


def times(f):
    """Every time of a subtitle file in order: each cue's in, out and
    timestamps."""
    return [t for c in f.cues for t in (c.in_ms, c.out_ms, *c.timestamps)]


def rounded(q, rounding):
    """A Fraction to an int: nearest (halves up), down or up."""
    if rounding == "down":
        return q.numerator // q.denominator
    if rounding == "up":
        return -(-q.numerator // q.denominator)
    return (q + Fraction(1, 2)).numerator // (q + Fraction(1, 2)).denominator


def fps_of(r):
    """A rate argument as a Fraction, as the core reads it."""
    return r if isinstance(r, Fraction) else Fraction(*_core._rate(str(r)))


def ms_of_frame(frame, fps):
    return rounded(Fraction(frame * 1000) / fps, "nearest")


class RoundTripTest(unittest.TestCase):
    @staticmethod
    def read_each(path, read):
        """The file read from each kind of source, and its bytes."""
        data = path.read_bytes()
        with open(path, "rb") as f:
            sources = [data, bytearray(data), memoryview(data), path, f,
                       data.decode("utf-8", "surrogateescape")]
            return data, [read(s) for s in sources]

    def test_every_subtitle_fixture_comes_back_from_each_kind_of_source(self):
        for name in SUBS:
            with self.subTest(name):
                data, files = self.read_each(DATA / name, subtitles.read)
                for f in files:
                    self.assertEqual(bytes(f), data)
                    self.assertEqual(f.cues, files[0].cues)
                    self.assertEqual((f.findings, f.check()), ((), []))
                f = files[0]
                self.assertEqual(subtitles.read(f.to_str()), f)
                self.assertTrue(f.cues)
                for op in (lambda: f.shift(0), lambda: f.shift("-0.000"),
                           lambda: f.conform("25", 25),
                           lambda: f.conform("23.976", Fraction(24000, 1001),
                                             "up")):
                    self.assertEqual(op().to_bytes(), data)

    def test_every_caption_fixture_comes_back_from_each_kind_of_source(self):
        for name, kind in CAPTIONS.items():
            with self.subTest(name):
                data, files = self.read_each(DATA / name, scc.read)
                for f in files:
                    self.assertEqual(bytes(f), data)
                    self.assertEqual(f.captions, files[0].captions)
                    self.assertEqual((f.findings, f.check()), ((), []))
                f = files[0]
                self.assertEqual(f.type, kind)
                self.assertTrue(all(c.timecode.type == kind
                                    for c in f.captions))
                self.assertEqual(f.shift(0).to_bytes(), data)
                self.assertEqual(f.relabel(kind).to_bytes(), data)
                # Relabelled and back: the same counts, the same bytes.
                other = Type.NDF if kind == Type.DF else Type.DF
                there = f.relabel(other)
                self.assertEqual([c.timecode.count for c in there.captions],
                                 [c.timecode.count for c in f.captions])
                self.assertEqual(there.relabel(kind).to_bytes(), data)

    def test_cues_of_the_fixtures(self):
        vtt = subtitles.read(DATA / "every_block.vtt")
        self.assertEqual(vtt.format, "WebVTT")
        self.assertEqual([(c.ordinal, c.id, c.line) for c in vtt.cues],
                         [(1, "intro", 19), (2, "", 22), (3, "chapter-2", 28),
                          (4, "", 31)])
        second = vtt.cues[1]
        self.assertEqual((second.in_ms, second.out_ms, second.timestamps),
                         (4000, 7500, (4500, 5250, 6000)))
        self.assertEqual((second.start, second.end),
                         (timedelta(seconds=4), timedelta(seconds=7.5)))
        self.assertEqual(second.settings, "region:fred line:0")
        self.assertEqual(vtt.cues[3].labels, ("01:00:00.000", "01:00:02.000"))
        srt = subtitles.read(DATA / "bom_crlf.srt")
        self.assertEqual(srt.format, "SRT")
        self.assertEqual(srt.cues[1].text, "Two lines\r\nof text  ")
        latin = subtitles.read(DATA / "dot_variant.srt")
        self.assertEqual(latin.cues[2].text, "Caf\udce9 in Latin-1")
        self.assertEqual(latin.cues[1].labels[0], "0:00:02.500")

    def test_a_time_that_does_not_read_is_none(self):
        f = subtitles.read("1\n00:00:01 --> 00:00:02,000\nA\n")
        self.assertEqual((f.cues[0].in_ms, f.cues[0].start), (None, None))
        self.assertEqual(f.cues[0].out_ms, 2000)
        c = scc.read("Scenarist_SCC V1.0\n\n00:01:00;00\t942c\n")
        self.assertIsNone(c.captions[0].timecode)
        self.assertEqual(c.captions[0].label, "00:01:00;00")


class FindingsTableTest(unittest.TestCase):
    def test_every_case_gives_its_findings(self):
        for case in table():
            with self.subTest(case["name"]):
                f = READERS[case["kind"]](case["file"])
                expected = findings(case["findings"])
                operation = case.get("operation")
                if operation is None:
                    self.assertEqual(f.check(), expected)
                else:
                    self.assertEqual(f.check(), [])
                    with self.assertRaises(ERRORS[case["kind"]]) as caught:
                        getattr(f, operation)(case["argument"])
                    self.assertIsInstance(caught.exception, ValueError)
                    self.assertEqual(list(caught.exception.findings),
                                     expected)
                    self.assertEqual(str(caught.exception), str(expected[0]))
                self.assertEqual(bytes(f), case["file"])

    def test_an_operation_refuses_a_file_with_findings_of_reading(self):
        refused = 0
        for case in table():
            f = READERS[case["kind"]](case["file"])
            if not f.findings:
                continue
            refused += 1
            with self.subTest(case["name"]):
                with self.assertRaises(ERRORS[case["kind"]]) as caught:
                    f.shift(1)
                self.assertEqual(caught.exception.findings, f.findings)
                if case["kind"] == "subs":
                    for op in (lambda: f.snap("25"),
                               lambda: f.conform(25, 24),
                               lambda: f.cue_labels("25")):
                        with self.assertRaises(subtitles.SubtitleError):
                            op()
        self.assertGreater(refused, 10)


class ShiftTest(unittest.TestCase):
    def test_every_form_of_a_shift_moves_alike_and_back_is_the_identity(self):
        forms = [
            [1500, timedelta(seconds=1.5), Fraction(3, 2), Decimal("1.5"),
             "1.5", "00:00:01.500", "0:01,5"],
            [-250, timedelta(milliseconds=-250), Fraction(-1, 4),
             Decimal("-0.25000"), "-0.25", "-00:00:00.250"],
            [3723004, timedelta(hours=1, minutes=2, seconds=3,
                                milliseconds=4), "1:02:03.004", "+3723.004"],
        ]
        for name in SUBS:
            f = subtitles.read(DATA / name)
            for same in forms:
                with self.subTest(name, by=same[0]):
                    moved = {bytes(f.shift(by)) for by in same}
                    self.assertEqual(len(moved), 1)
                    there = f.shift(same[0])
                    self.assertEqual(times(there),
                                     [t + same[0] for t in times(f)])
                    back = there.shift(-same[0])
                    self.assertEqual(times(back), times(f))
                    # A WebVTT time of minutes and seconds that reaches an
                    # hour is written with hours from then on.
                    if name.endswith(".srt") or same[0] < 0:
                        self.assertEqual(bytes(back), bytes(f))

    def test_refusals_of_the_argument(self):
        f = subtitles.read(DATA / "bom_crlf.srt")
        for by in ("1.0005", Fraction(1, 3), Decimal("0.0001"),
                   timedelta(microseconds=1)):
            with self.subTest(by=by):
                with self.assertRaisesRegex(ValueError, "more precise than "
                                            "a millisecond"):
                    f.shift(by)
        with self.assertRaisesRegex(ValueError, "expected a signed clock "
                                    "time"):
            f.shift("1.5s")
        for by in (1.5, True, None):
            with self.assertRaises(TypeError):
                f.shift(by)  # type: ignore[arg-type]
        # Past 64 bits is past the format, refused by the core as any
        # shift past it.
        with self.assertRaisesRegex(subtitles.SubtitleError, "below zero"):
            f.shift(-2**70)
        with self.assertRaisesRegex(subtitles.SubtitleError, "largest time"):
            f.shift(2**70)

    def test_caption_shift_by_frames_label_or_duration(self):
        f = scc.read(DATA / "drop_frame.scc")
        moved = [f.shift(30), f.shift("00:00:01;00"),
                 f.shift(Duration(30, "df")), f.shift(Duration(30, "ndf"))]
        self.assertEqual(len({bytes(m) for m in moved}), 1)
        self.assertEqual([c.timecode.count for c in moved[0].captions],
                         [c.timecode.count + 30 for c in f.captions])
        self.assertEqual(moved[0].shift(-30), f)
        with self.assertRaisesRegex(scc.SccError, "29.97 frames a second"):
            f.shift(Duration(25, "pal"))
        with self.assertRaises(ValueError):
            f.shift("00:00:01")
        with self.assertRaises(TypeError):
            f.shift(1.0)  # type: ignore[arg-type]


class OperationTest(unittest.TestCase):
    """Each operation's times against exact arithmetic on the times
    read, over every subtitle fixture: the rates and roundings reach the
    core the right way round."""

    def test_conform(self):
        for name in SUBS:
            f = subtitles.read(DATA / name)
            for src, dst in (("23.976", "25"), ("25", "23.976"),
                             (Fraction(30000, 1001), 30)):
                for rounding in ("nearest", "down", "up"):
                    with self.subTest(name, src=src, dst=dst, r=rounding):
                        scale = fps_of(src) / fps_of(dst)
                        self.assertEqual(
                            times(f.conform(src, dst, rounding)),
                            [rounded(t * scale, rounding) for t in times(f)])

    def test_snap_and_cue_labels(self):
        for name in SUBS:
            f = subtitles.read(DATA / name)
            for type_ in ("25", "23.976", "df", "59.94"):
                fps = rate(type_)
                for rounding in ("nearest", "down", "up"):
                    with self.subTest(name, type=type_, r=rounding):
                        frames = [rounded(t * fps / 1000, rounding)
                                  for t in times(f)]
                        on = [t if ms_of_frame(rounded(t * fps / 1000,
                                                       "nearest"), fps) == t
                              else ms_of_frame(n, fps)
                              for t, n in zip(times(f), frames)]
                        snapped = f.snap(type_, rounding)
                        self.assertEqual(times(snapped), on)
                        self.assertEqual(snapped.snap(type_, rounding),
                                         snapped)
                        rows = f.cue_labels(type_, rounding)
                        self.assertEqual(
                            [(r.id, r.start.count, r.end.count) for r in rows],
                            [(c.id or str(c.ordinal),
                              rounded(c.in_ms * fps / 1000, rounding),
                              rounded(c.out_ms * fps / 1000, rounding))
                             for c in f.cues])
                        for r in rows:
                            self.assertEqual(r.duration, r.end - r.start)

    def test_refusals(self):
        f = subtitles.read(DATA / "every_block.vtt")
        with self.assertRaisesRegex(subtitles.SubtitleError,
                                    r"^19:1: cue 'intro' \(line 19\): in "
                                    "00:01.000 moved by -1001 ms falls below "
                                    "zero"):
            f.shift(-1001)
        with self.assertRaisesRegex(ValueError, "rounding"):
            f.conform(25, 24, "sideways")
        with self.assertRaisesRegex(ValueError, "no frame count"):
            f.snap("irig")
        with self.assertRaises(ValueError):
            f.conform("fast", 25)
        with self.assertRaisesRegex(subtitles.SubtitleError, "past the day"):
            subtitles.read("1\n24:00:00,000 --> 24:00:01,000\nA\n"
                           ).cue_labels("25")
        with self.assertRaisesRegex(scc.SccError, "df or ndf"):
            scc.read(DATA / "non_drop.scc").relabel("pal")
        with self.assertRaises(TypeError):
            subtitles.read(42)  # type: ignore[arg-type]


class WholeDayTest(unittest.TestCase):
    """A file with a cue at frames spread over the whole day of a type,
    each time written as its frame's millisecond: the cue labels give the
    frames back, snapping changes no byte, and shift there and back is
    the identity."""

    def test_frames_through_the_day(self):
        for type_, stride in (("25", 997), ("df", 1009), ("23.976", 991),
                              ("59.94", 2003)):
            day = maximum(type_) + 1
            fps = rate(type_)
            frames = list(range(0, day - 1, stride)) + [day - 2]
            lines = []
            for k, n in enumerate(frames, 1):
                a, b = ms_of_frame(n, fps), ms_of_frame(n + 1, fps)
                lines.append(f"{k}\n{self.srt(a)} --> {self.srt(b)}\nx\n")
            f = subtitles.read("\n".join(lines))
            with self.subTest(type=type_):
                self.assertEqual(f.check(), [])
                rows = f.cue_labels(type_)
                self.assertEqual([(r.start.count, r.duration.frames)
                                  for r in rows], [(n, 1) for n in frames])
                self.assertEqual(f.snap(type_), f)
                self.assertEqual(f.shift(1).shift("-0.001"), f)

    @staticmethod
    def srt(ms):
        s, m = divmod(ms, 1000)
        return f"{s // 3600:02d}:{s // 60 % 60:02d}:{s % 60:02d},{m:03d}"


def _tool():
    return os.environ.get("TCCONV_CLI")


# The tool's environment: this process's, without the sanitizer runtime
# that a sanitizer build preloads for the extension, which the tool links
# in itself.
_TOOL_ENV = {k: v for k, v in os.environ.items() if k != "LD_PRELOAD"}


def _tool_has(command):
    if not _tool():
        return False
    p = subprocess.run([_tool(), command, "check", str(DATA / SUBS[0])],
                       capture_output=True, timeout=60, env=_TOOL_ENV)
    return b"unknown command" not in p.stderr


@unittest.skipUnless(_tool_has("subs") and _tool_has("scc"),
                     "TCCONV_CLI does not name a tcconv tool with the subs "
                     "and scc commands")
class AgainstToolTest(unittest.TestCase):
    """Each operation of the layer against the tool on the same file: the
    same bytes, or the same findings with the tool's exit status 1."""

    def run_tool(self, command, path, *args):
        p = subprocess.run([_tool(), command, *args, str(path)],
                           capture_output=True, timeout=60, env=_TOOL_ENV)
        if p.returncode == 0:
            return p.stdout, []
        lines = p.stderr.decode("utf-8", "surrogateescape").splitlines()
        if p.returncode == 2:
            # An argument the tool refuses: its reason, as the layer's
            # ValueError gives it, is in the first line.
            return "refused", lines[0]
        self.assertEqual(p.returncode, 1, p.stderr)
        prefix = f"tcconv: {command}: {path}:"
        found = [s[len(prefix):] for s in lines if s.startswith(prefix)]
        self.assertTrue(found, lines)
        return None, found

    def layer(self, call):
        try:
            return bytes(call()), []
        except (subtitles.SubtitleError, scc.SccError) as err:
            return None, [str(f) for f in err.findings]
        except ValueError as err:
            return "refused", str(err)

    def same(self, call, command, path, *args):
        mine, tools = self.layer(call), self.run_tool(command, path, *args)
        if mine[0] == "refused" and tools[0] == "refused":
            self.assertIn(mine[1], tools[1], args)
        else:
            self.assertEqual(mine, tools, args)

    def rows(self, call):
        """Cue labels as the tool writes them with --json."""
        try:
            return [{"index": r.id, "line": r.line, "in": str(r.start),
                     "out": str(r.end), "duration": str(r.duration)}
                    for r in call()], []
        except subtitles.SubtitleError as err:
            return None, [str(f) for f in err.findings]

    def check_json(self, command, path):
        p = subprocess.run([_tool(), command, "check", "--json", str(path)],
                           capture_output=True, timeout=60, env=_TOOL_ENV)
        return [f"{f['line']}:{f['column']}: {f['reason']}"
                for f in json.loads(p.stdout)]

    def compare_subs(self, path):
        f = subtitles.read(path)
        self.assertEqual([str(x) for x in f.check()],
                         self.check_json("subs", path))
        for by in ("1.5", "-1.5", "-00:00:01.001", "0"):
            self.same(lambda: f.shift(by), "subs", path, "shift", "--by", by)
        for src, dst in (("23.976", "25"), ("25", "23.976"), ("29.97", "30")):
            for rounding in ("nearest", "down", "up"):
                self.same(lambda: f.conform(src, dst, rounding), "subs",
                          path, "conform", "--from-rate", src, "--to-rate",
                          dst, "--rounding", rounding)
        for type_ in ("25", "23.976", "df", "59.94"):
            for rounding in ("nearest", "down", "up"):
                self.same(lambda: f.snap(type_, rounding), "subs", path,
                          "snap", "--type", type_, "--rounding", rounding)
                out, found = self.run_tool("subs", path, "cues", "--json",
                                           "--type", type_, "--rounding",
                                           rounding)
                self.assertEqual(
                    self.rows(lambda: f.cue_labels(type_, rounding)),
                    (out and json.loads(out), found), (type_, rounding))

    def compare_scc(self, path):
        f = scc.read(path)
        self.assertEqual([str(x) for x in f.check()],
                         self.check_json("scc", path))
        for by in ("1", "-1", "00:00:01;00", "-01:00:00:00", "-2000000"):
            self.same(lambda: f.shift(by), "scc", path, "shift", "--by", by)
        for to in ("df", "ndf"):
            self.same(lambda: f.relabel(to), "scc", path, "relabel", "--to",
                      to)

    def test_every_operation_over_every_fixture(self):
        for name in SUBS:
            with self.subTest(name):
                self.compare_subs(DATA / name)
        for name in CAPTIONS:
            with self.subTest(name):
                self.compare_scc(DATA / name)

    def test_every_operation_over_the_findings_table(self):
        with tempfile.TemporaryDirectory() as folder:
            for k, case in enumerate(table()):
                path = pathlib.Path(folder) / f"case{k}.{case['kind']}"
                path.write_bytes(case["file"])
                with self.subTest(case["name"]):
                    if case["kind"] == "subs":
                        self.compare_subs(path)
                    else:
                        self.compare_scc(path)


if __name__ == "__main__":
    unittest.main()
