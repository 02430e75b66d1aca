"""The subtitle and caption commands of the tool: the shared table of
findings, the fixtures written back byte for byte, each operation, the
files written only when the whole operation succeeded, the stream from
standard input, bad input and the usage errors."""
import json
import os
import re
import stat
import subprocess
import tempfile
import unittest

import tool_run

SUBS = ("bom_crlf.srt", "dot_variant.srt", "every_block.vtt")
SCC = ("drop_frame.scc", "non_drop.scc")
TIME = re.compile(rb"(?:(\d+):)?(\d\d):(\d\d)[,.](\d\d\d)")


def data(name):
    return tool_run.data_path("subs", name)


def fixture(name):
    return tool_run.data_bytes("subs", name)


tool = tool_run.run_bytes


def times(data_bytes):
    """Every time of a subtitle file in milliseconds, in order."""
    return [((int(h or 0) * 60 + int(m)) * 60 + int(s)) * 1000 + int(ms)
            for h, m, s, ms in TIME.findall(data_bytes)]


def srt(cue_times):
    """An SRT file of a cue a time, each lasting a millisecond."""
    def write(t):
        s, ms = divmod(t, 1000)
        return b"%02d:%02d:%02d,%03d" % (s // 3600, s // 60 % 60, s % 60, ms)
    return b"".join(b"%d\n%s --> %s\nline\n\n" % (k + 1, write(t), write(t + 1))
                    for k, t in enumerate(cue_times))


class SharedTable(unittest.TestCase):
    """Every case of tests/data/subs/findings.json, through the tool."""

    def test_every_case_gives_its_findings(self):
        with open(data("findings.json"), encoding="utf-8") as f:
            cases = json.load(f)["cases"]
        for case in cases:
            with self.subTest(case["name"]):
                text = case["file"].encode("latin-1")
                operation = case.get("operation", "check")
                expected = [f"{f['line']}:{f['column']}: {f['reason']}"
                            for f in case["findings"]]
                if operation == "check":
                    code, out, _ = tool(case["kind"], "check", "--json",
                                        stdin=text)
                    self.assertEqual(json.loads(out), case["findings"])
                    self.assertEqual(code, 1 if expected else 0)
                    code, out, _ = tool(case["kind"], "check", stdin=text)
                    self.assertEqual(out.decode().splitlines(), expected)
                    continue
                option = "--by" if operation == "shift" else "--to"
                with tempfile.NamedTemporaryFile() as f:
                    f.write(text)
                    f.flush()
                    code, out, err = tool(case["kind"], operation, option,
                                          case["argument"], f.name)
                if operation == "relabel" and code == 2:
                    # The tool refuses a --to of another rate before it
                    # reads the file, with the same reason.
                    self.assertEqual(len(case["findings"]), 1)
                    self.assertIn(f"--to: {case['findings'][0]['reason']}",
                                  err)
                    continue
                self.assertEqual((code, out), (1, b""))
                prefix = f"tcconv: {case['kind']}: {f.name}:"
                self.assertEqual(
                    [line[len(prefix):] for line in err.splitlines()
                     if line.startswith(prefix)], expected)
                self.assertIn("nothing written", err)


class Fixtures(unittest.TestCase):

    def test_every_fixture_checks_clean_and_a_no_op_keeps_every_byte(self):
        for name in SUBS + SCC:
            kind = "scc" if name.endswith(".scc") else "subs"
            with self.subTest(name):
                self.assertEqual(tool(kind, "check", data(name)), (0, b"", ""))
                for source in ([data(name)], ["-"]):
                    code, out, err = tool(kind, "shift", "--by", "0",
                                          *source, stdin=fixture(name))
                    self.assertEqual((code, err, out), (0, "", fixture(name)))

    def test_shift_and_conform_there_and_back(self):
        for name in SUBS:
            with self.subTest(name):
                code, there, _ = tool("subs", "shift", "--by", "0.05",
                                      data(name))
                self.assertEqual(code, 0)
                self.assertEqual(
                    tool("subs", "shift", "--by", "-0:00.050", "-",
                         stdin=there)[1], fixture(name))
                code, there, _ = tool("subs", "conform", "--from-rate",
                                      "23.976", "--to-rate", "25", data(name))
                self.assertEqual(code, 0)
                code, back, _ = tool("subs", "conform", "--from-rate", "25",
                                     "--to-rate", "23.976", stdin=there)
                self.assertEqual(code, 0)
                for a, b in zip(times(fixture(name)), times(back)):
                    self.assertLessEqual(abs(a - b), 1)
                self.assertEqual(back.count(b"\r\n"),
                                 fixture(name).count(b"\r\n"))

    def test_snap_lands_on_frames_and_a_second_snap_changes_nothing(self):
        # Every millisecond of a second and a half past the hour.
        text = srt(range(3600000, 3601500))
        code, once, _ = tool("subs", "snap", "--type", "23.976",
                             "--rounding", "up", stdin=text)
        self.assertEqual(code, 0)
        self.assertEqual(tool("subs", "snap", "--type", "23.976",
                              "--rounding", "up", stdin=once)[1], once)
        # 24000/1001 frames a second: 36 ms from the frame at the hour.
        self.assertEqual(len(set(times(once)[::2])), 37)

    def test_cues_lists_labels_and_durations(self):
        code, out, _ = tool("subs", "cues", "--type", "25",
                            data("every_block.vtt"))
        self.assertEqual(code, 0)
        self.assertEqual(out.decode().splitlines()[:2], [
            "intro\t00:00:01.00\t00:00:03.00\t00:00:02.00",
            "2\t00:00:04.00\t00:00:07.13\t00:00:03.13"])
        code, out, _ = tool("subs", "cues", "--type", "df", "--json",
                            data("bom_crlf.srt"))
        # 3599.9 s at 30000/1001 is frame 107889.01, three before the
        # hour's 107892; 3601.1 s is frame 107924.98.
        rows = json.loads(out)
        self.assertEqual(rows[2], {"index": "3", "line": 11,
                                   "in": "00:59:59;27", "out": "01:00:01;03",
                                   "duration": "00:00:01;06"})
        code, out, err = tool("subs", "cues", "--type", "25",
                              stdin=b"1\n23:59:59,000 --> 24:00:00,500\nA\n")
        self.assertEqual((code, out), (1, b""))
        self.assertIn("2:18: cue 1: out 24:00:00,500 is past the day of pal",
                      err)

    def test_relabel_keeps_the_counts_and_the_words(self):
        code, ndf, _ = tool("scc", "relabel", "--to", "ndf",
                            data("drop_frame.scc"))
        self.assertEqual(code, 0)
        self.assertIn(b"\n00:01:00:00\t9420 9420 94d0 94d0 5468 e520", ndf)
        code, df, _ = tool("scc", "relabel", "--to", "df", stdin=ndf)
        self.assertEqual((code, df), (0, fixture("drop_frame.scc")))
        code, out, _ = tool("scc", "shift", "--by", "-01:00:00:00",
                            data("non_drop.scc"))
        self.assertEqual(code, 0)
        self.assertIn(b"\r\n00:00:59:29\t9420", out)


class Files(tool_run.TempFileCase):
    """-o and --in-place write the whole result or nothing."""

    FIXTURE = ("subs", "bom_crlf.srt")
    NAME = "film.srt"

    def test_in_place_rewrites_the_file_and_keeps_its_mode(self):
        code, out, err = tool("subs", "shift", "--by", "1", "--in-place",
                              self.path)
        self.assertEqual((code, out, err), (0, b"", ""))
        self.assertIn(b"\r\n00:00:02,000 --> 00:00:04,500\r\n",
                      self.contents())
        self.assertEqual(stat.S_IMODE(os.stat(self.path).st_mode), 0o640)
        self.assertEqual(os.listdir(self.dir.name), ["film.srt"])

    def test_a_refused_operation_leaves_the_file_and_the_target(self):
        target = os.path.join(self.dir.name, "out.srt")
        with open(target, "wb") as f:
            f.write(b"keep me\n")
        for args in (["--in-place", self.path], ["-o", target, self.path]):
            with self.subTest(args[0]):
                code, out, err = tool("subs", "shift", "--by", "-1.5", *args)
                self.assertEqual((code, out), (1, b""))
                self.assertIn("film.srt:2:1: cue 1 (line 2): in 00:00:01,000 "
                              "moved by -1500 ms falls below zero", err)
                self.assertEqual(self.contents(), fixture("bom_crlf.srt"))
                self.assertEqual(self.contents(target), b"keep me\n")
                self.assertEqual(sorted(os.listdir(self.dir.name)),
                                 ["film.srt", "out.srt"])

    def test_o_writes_a_new_file_and_a_missing_one_is_an_error(self):
        target = os.path.join(self.dir.name, "new.scc")
        self.assertEqual(tool("scc", "relabel", "--to", "ndf",
                              data("drop_frame.scc"), "-o", target)[0], 0)
        self.assertEqual(self.contents(target)[:18], b"Scenarist_SCC V1.0")
        code, _, err = tool("subs", "check",
                            os.path.join(self.dir.name, "missing.srt"))
        self.assertEqual(code, 1)
        self.assertIn("cannot read", err)


class Streaming(unittest.TestCase):
    """From standard input to standard output a file streams a cue (or a
    caption line) at a time, and a refusal stops it after the parts before
    it."""

    def peak_memory(self, data_bytes, *args):
        code = ("import resource, subprocess, sys; "
                "p = subprocess.run(sys.argv[2:], stdin=open(sys.argv[1], 'rb'),"
                " stdout=subprocess.DEVNULL); assert p.returncode == 0; "
                "print(resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss)")
        with tempfile.NamedTemporaryFile() as f:
            f.write(data_bytes)
            f.flush()
            env = dict(os.environ, ASAN_OPTIONS=os.environ.get(
                "ASAN_OPTIONS", "") + ":quarantine_size_mb=0")
            p = subprocess.run(["/usr/bin/python3", "-c", code, f.name,
                                tool_run.TOOL, *args],
                               capture_output=True, timeout=300, env=env)
        self.assertEqual(p.returncode, 0, p.stderr)
        return int(p.stdout)

    def test_a_long_file_streams_in_the_memory_of_a_short_one(self):
        args = ("subs", "conform", "--from-rate", "25", "--to-rate", "24")
        short, long = srt(range(0, 10000, 100)), srt(range(0, 2 * 10 ** 8, 1000))
        self.assertGreater(len(long), 4 << 20)
        with tempfile.NamedTemporaryFile() as f:
            f.write(long)
            f.flush()
            self.assertEqual(tool(*args, stdin=long)[1], tool(*args, f.name)[1])
        self.assertLess(self.peak_memory(long, *args),
                        self.peak_memory(short, *args) + 3000)

    def test_a_refusal_stops_the_stream_after_the_cues_before_it(self):
        text = srt([5000, 6000, 1000, 7000])
        code, out, err = tool("subs", "shift", "--by", "-00:00:01.500",
                              stdin=text)
        self.assertEqual(code, 1)
        self.assertEqual(times(out), [3500, 3501, 4500, 4501])
        self.assertIn("tcconv: subs: 10:1: cue 3 (line 10): in 00:00:01,000 "
                      "moved by -1500 ms falls below zero", err)
        self.assertIn("stopped at the part from line 9", err)
        captions = b"Scenarist_SCC V1.0\n\n00:00:05:00\t942c\n00:00:01;00\t942c\n"
        code, out, err = tool("scc", "shift", "--by", "10", stdin=captions)
        self.assertEqual((code, out),
                         (1, b"Scenarist_SCC V1.0\n\n00:00:05:10\t942c\n"))
        self.assertIn("4:1: timecode 00:00:01;00: ';' before the frames says "
                      "drop frame, but the labels from line 3 are non-drop",
                      err)


class BadInput(unittest.TestCase):

    def test_garbage_and_a_huge_line_give_short_findings(self):
        garbage = bytes(range(256)) * 64
        for kind in ("subs", "scc"):
            with self.subTest(kind):
                code, out, _ = tool(kind, "check", stdin=garbage)
                self.assertEqual(code, 1)
                self.assertTrue(out)
                code, out, _ = tool(kind, "shift", "--by", "1", stdin=garbage)
                self.assertEqual((code, out), (1, b""))
        huge = b"1\n" + b"0" * (10 << 20) + b" --> 00:00:01,000\n"
        code, out, _ = tool("subs", "check", "--json", stdin=huge)
        self.assertEqual(code, 1)
        findings = json.loads(out)
        self.assertEqual(len(findings), 1)
        self.assertLess(len(findings[0]["reason"]), 200)


class Usage(unittest.TestCase):

    def test_usage_errors_exit_2_and_say_why(self):
        for args, message in [
            (["subs"], "expected check, shift, conform, snap or cues"),
            (["subs", "move"], "unknown operation 'move'"),
            (["subs", "shift"], "shift needs --by TIME"),
            (["subs", "shift", "--by", "1.5s"],
             "--by: shift '1.5s': expected a signed clock time"),
            (["subs", "shift", "--by", "0.0005"],
             "more precise than a millisecond"),
            (["subs", "conform", "--from-rate", "23.976"],
             "conform needs --from-rate R and --to-rate R"),
            (["subs", "conform", "--from-rate", "12.5", "--to-rate", "25"],
             "--from-rate: rate '12.5'"),
            (["subs", "snap"], "snap needs --type TYPE"),
            (["subs", "snap", "--type", "irig"], "a type with a frame count"),
            (["subs", "cues", "--type", "25", "--rounding", "sideways"],
             "unknown rounding 'sideways'"),
            (["subs", "check", "--by", "1"], "--by applies to subs shift only"),
            (["subs", "cues", "--type", "25", "-o", "x"],
             "-o and --in-place apply to subs shift, conform and snap only"),
            (["subs", "shift", "--by", "1", "--json"],
             "--json applies to subs check only"),
            (["subs", "shift", "--by", "1", "--in-place"],
             "--in-place needs a FILE"),
            (["scc", "relabel"], "relabel needs --to df or --to ndf"),
            (["scc", "relabel", "--to", "pal"],
             "--to: a caption file's labels are df or ndf; pal is neither"),
            (["scc", "shift", "--by", "soon"], "--by 'soon'"),
            (["scc", "check", "a.scc", "b.scc"], "scc takes one file"),
        ]:
            with self.subTest(args=args):
                code, out, err = tool(*args)
                self.assertEqual((code, out), (2, b""))
                self.assertIn(message, err)

    def test_help_names_every_operation(self):
        for kind, words in (("subs", ("check", "shift", "conform", "snap",
                                      "cues", "--from-rate", "--rounding",
                                      "--in-place", "--json")),
                            ("scc", ("check", "shift", "relabel", "--to"))):
            for args in ([kind, "--help"], ["help", kind]):
                code, out, _ = tool(*args)
                self.assertEqual(code, 0)
                for word in words:
                    self.assertIn(word.encode(), out)
        main = tool("--help")[1]
        self.assertIn(b"subs check|shift|conform|snap|cues", main)
        self.assertIn(b"scc check|shift|relabel", main)


if __name__ == "__main__":
    tool_run.main()
