"""The edit-list commands of the tool: the shared table of findings, the
fixtures written back byte for byte, the files written only when the
whole operation succeeded, and the usage errors."""
import json
import os
import stat
import subprocess
import tempfile
import unittest

import tool_run
from tool_run import run

# Each fixture with the rate it was cut at.
FIXTURES = {
    "fcm_changes.edl": "29.97",
    "dissolve_wipe.edl": "25",
    "speed.edl": "25",
    "audio_split.edl": "30",
    "bom_latin1.edl": "24",
}


def data(name):
    return tool_run.data_path("edl", name)


def fixture(name):
    return tool_run.data_bytes("edl", name)


tool = tool_run.run_bytes


class SharedTable(unittest.TestCase):
    """Every case of tests/data/edl/findings.json, through edl check."""

    def cases(self):
        with open(data("findings.json"), encoding="utf-8") as f:
            return json.load(f)["cases"]

    def test_json_and_text_findings(self):
        for case in self.cases():
            with self.subTest(case["name"]):
                bytes_in = case["list"].encode("latin-1")
                code, out, _ = tool("edl", "check", "--type", case["type"],
                                    "--json", stdin=bytes_in)
                self.assertEqual(json.loads(out), case["findings"])
                self.assertEqual(code, 1 if case["findings"] else 0)
                code, out, _ = tool("edl", "check", "--type", case["type"],
                                    stdin=bytes_in)
                self.assertEqual(out.decode().splitlines(), [
                    f"{f['line']}:{f['column']}: {f['reason']}"
                    for f in case["findings"]])

    def test_operations_refuse_a_list_with_findings(self):
        for case in self.cases():
            if not case["findings"] or "source" in case["name"] \
                    or "record" in case["name"] or "overlap" in case["name"] \
                    or "freeze" in case["name"]:
                continue  # the check's findings do not stop an operation
            with self.subTest(case["name"]), \
                    tempfile.NamedTemporaryFile(suffix=".edl") as f:
                f.write(case["list"].encode("latin-1"))
                f.flush()
                code, out, err = tool("edl", "offset", "--type", case["type"],
                                      "--by", "1", f.name)
                self.assertEqual((code, out), (1, b""))
                self.assertIn(f"{f.name}:{case['findings'][0]['line']}:"
                              f"{case['findings'][0]['column']}: ", err)
                self.assertIn("nothing written", err)

    def test_offset_by_a_duration_of_a_type(self):
        # A list whose labels read at every rate: non-drop ones.
        list_bytes = (b"FCM: NON-DROP FRAME\n001  AX  V  C  00:00:00:00 "
                      b"00:00:05:00 00:00:10:00 00:00:15:00\n")
        with open(data("findings.json"), encoding="utf-8") as f:
            rows = json.load(f)["offsets"]["rows"]
        for row in rows:
            with self.subTest(row=row):
                by = ["edl", "offset", "--type", row["type"], "--by",
                      str(row["by"])]
                code, out, err = tool(*by, "--by-type", row["by_type"],
                                      stdin=list_bytes)
                if "reason" in row:
                    self.assertEqual((code, out), (2, b""))
                    self.assertIn(f"tcconv: edl: --by-type: {row['reason']}\n",
                                  err)
                else:
                    self.assertEqual((code, err), (0, ""))
                    by[-1] = str(row["frames"])
                    self.assertEqual(out, tool(*by, stdin=list_bytes)[1])
                    self.assertNotEqual(out, list_bytes)


class Fixtures(unittest.TestCase):

    def test_every_fixture_checks_clean_and_a_no_op_keeps_every_byte(self):
        for name, rate in FIXTURES.items():
            with self.subTest(name):
                self.assertEqual(tool("edl", "check", "-t", rate, data(name)),
                                 (0, b"", ""))
                code, out, err = tool("edl", "offset", "-t", rate, "--by",
                                      "0", "--side", "both", data(name))
                self.assertEqual((code, err), (0, ""))
                self.assertEqual(out, fixture(name))
                # From standard input as one file, the same.
                code, out, _ = tool("edl", "offset", "-t", rate, "--by", "0",
                                    "-", stdin=fixture(name))
                self.assertEqual(out, fixture(name))

    def test_conform_there_and_back_and_check_at_the_new_rate(self):
        for name, rate in FIXTURES.items():
            for to in ("29.97", "25", "23.976", "59.94"):
                with self.subTest(name=name, to=to):
                    code, there, err = tool("edl", "conform", "--from", rate,
                                            "--to", to, data(name))
                    self.assertEqual((code, err), (0, ""))
                    code, out, _ = tool("edl", "check", "-t", to, "-",
                                        stdin=there)
                    self.assertEqual((code, out), (0, b""))
                    self.assertEqual(there.count(b"\r\n"),
                                     fixture(name).count(b"\r\n"))

    def test_relabel_and_offset_as_the_core_does(self):
        code, out, _ = tool("edl", "relabel", "-t", "29.97", "--to", "ndf",
                            data("fcm_changes.edl"))
        self.assertEqual(code, 0)
        text = out.decode()
        self.assertEqual(text.count("FCM: NON-DROP FRAME"), 3)
        self.assertIn("001  CAM1     V     C        00:59:56:12 01:00:01:12 "
                      "00:59:56:12 01:00:01:12\n", text)
        code, out, _ = tool("edl", "offset", "-t", "25", "--by",
                            "-01:00:00:00", data("dissolve_wipe.edl"))
        self.assertEqual(code, 0)
        self.assertIn(b"001  TAPE1    V     C        10:00:00:00 10:00:04:00 "
                      b"00:00:00:00 00:00:04:00\n", out)


class Streaming(unittest.TestCase):
    """From standard input to standard output a list streams an event at a
    time: the memory of a long list is that of a short one, and a refusal
    stops the stream at the event, after the ones before it."""

    @staticmethod
    def long_list(events):
        lines = [b"TITLE: LONG", b"FCM: NON-DROP FRAME"]
        for k in range(events):
            s, r = 90000 + 25 * (k % 3000), 90000 + 25 * k
            lines.append(b"%03d  AX  V  C  %s %s %s %s" % (
                k % 1000, label(s), label(s + 25), label(r), label(r + 25)))
        return b"\n".join(lines) + b"\n"

    def peak_memory(self, data):
        # The most memory the tool held, in kilobytes: it reads the list
        # from a file as its standard input, so that no copy of the list
        # in a parent process is counted with it.
        code = ("import resource, subprocess, sys; "
                "p = subprocess.run(sys.argv[2:], stdin=open(sys.argv[1], 'rb'),"
                " stdout=subprocess.DEVNULL); assert p.returncode == 0; "
                "print(resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss)")
        with tempfile.NamedTemporaryFile(suffix=".edl") as f:
            f.write(data)
            f.flush()
            # AddressSanitizer keeps freed blocks for a while; here it
            # gives them back at once.
            env = dict(os.environ, ASAN_OPTIONS=os.environ.get(
                "ASAN_OPTIONS", "") + ":quarantine_size_mb=0")
            p = subprocess.run(
                ["/usr/bin/python3", "-c", code, f.name, tool_run.TOOL, "edl",
                 "conform", "--from", "25", "--to", "29.97"],
                capture_output=True, timeout=300, env=env)
        self.assertEqual(p.returncode, 0, p.stderr)
        return int(p.stdout)

    def test_a_long_list_streams_in_the_memory_of_a_short_one(self):
        short, long = self.long_list(100), self.long_list(80000)
        self.assertGreater(len(long), 4 << 20)
        # The same bytes as from a file.
        with tempfile.NamedTemporaryFile(suffix=".edl") as f:
            f.write(long)
            f.flush()
            self.assertEqual(
                tool("edl", "conform", "--from", "25", "--to", "29.97",
                     stdin=long)[1],
                tool("edl", "conform", "--from", "25", "--to", "29.97",
                     f.name)[1])
        self.assertLess(self.peak_memory(long),
                        self.peak_memory(short) + 3000)

    def test_a_refusal_stops_the_stream_after_the_events_before_it(self):
        lines = self.long_list(5).split(b"\n")
        lines.insert(5, b"003  AX  V  C  01:00:00:00 01:00:00:30 "
                        b"01:00:00:00 01:00:01:00")
        code, out, err = tool("edl", "offset", "-t", "25", "--by", "1",
                              stdin=b"\n".join(lines))
        self.assertEqual(code, 1)
        self.assertEqual(out.count(b"\n"), 5)  # TITLE, FCM, 000 to 002
        self.assertIn("6:28: event 003: source out 01:00:00:30: frames 30 "
                      "out of range 00-24 for pal", err)
        self.assertIn("stopped at the part from line 6", err)


def label(count):
    s, f = divmod(count, 25)
    return b"%02d:%02d:%02d:%02d" % (s // 3600, s // 60 % 60, s % 60, f)


class Files(tool_run.TempFileCase):
    """-o and --in-place write the whole result or nothing."""

    FIXTURE = ("edl", "speed.edl")
    NAME = "list.edl"

    def test_in_place_rewrites_the_file_and_keeps_its_mode(self):
        code, out, err = tool("edl", "offset", "-t", "25", "--by", "25",
                              "--in-place", self.path)
        self.assertEqual((code, out, err), (0, b"", ""))
        self.assertIn(b"10:00:01:00 10:00:05:00\n", self.contents())
        self.assertEqual(stat.S_IMODE(os.stat(self.path).st_mode), 0o640)
        self.assertEqual(os.listdir(self.dir.name), ["list.edl"])

    def test_a_refused_operation_leaves_the_file_and_the_target(self):
        target = os.path.join(self.dir.name, "out.edl")
        with open(target, "wb") as f:
            f.write(b"keep me\n")
        for args in (["--in-place", self.path], ["-o", target, self.path]):
            with self.subTest(args[0]):
                code, out, err = tool("edl", "offset", "-t", "25", "--by",
                                      "-10:00:00:00", "--side", "source",
                                      *args)
                self.assertEqual((code, out), (1, b""))
                self.assertIn("list.edl:4:30: event 001 (line 4): source in "
                              "01:00:00:00 moved by -900000 frames falls "
                              "below zero", err)
                self.assertEqual(self.contents(), fixture("speed.edl"))
                self.assertEqual(self.contents(target), b"keep me\n")
                self.assertEqual(sorted(os.listdir(self.dir.name)),
                                 ["list.edl", "out.edl"])

    def test_o_writes_a_new_file(self):
        target = os.path.join(self.dir.name, "new.edl")
        code, _, _ = tool("edl", "relabel", "-t", "25", "--to", "pal",
                          self.path, "-o", target)
        self.assertEqual(code, 0)
        self.assertEqual(self.contents(target), fixture("speed.edl"))

    def test_a_file_that_cannot_be_read_or_written(self):
        code, _, err = tool("edl", "check", "-t", "25",
                            os.path.join(self.dir.name, "missing.edl"))
        self.assertEqual(code, 1)
        self.assertIn("cannot read", err)
        self.assertIn("missing.edl", err)
        code, _, err = tool("edl", "offset", "-t", "25", "--by", "1",
                            self.path, "-o",
                            os.path.join(self.dir.name, "no", "such.edl"))
        self.assertEqual(code, 1)
        self.assertIn("cannot write", err)


class BadInput(unittest.TestCase):

    def test_garbage_and_a_huge_line_give_short_findings(self):
        garbage = bytes(range(256)) * 64
        code, out, _ = tool("edl", "check", "-t", "25", stdin=garbage)
        self.assertEqual(code, 1)
        self.assertTrue(out)
        huge = b"001  " + b"X" * (10 << 20) + b"\n"
        code, out, _ = tool("edl", "check", "-t", "25", "--json", stdin=huge)
        self.assertEqual(code, 1)
        findings = json.loads(out)
        self.assertEqual(len(findings), 1)
        self.assertLess(len(findings[0]["reason"]), 200)
        code, out, err = tool("edl", "conform", "--from", "25", "--to", "50",
                              stdin=huge)
        self.assertEqual((code, out), (1, b""))
        self.assertLess(len(err), 400)


class Usage(unittest.TestCase):

    def test_usage_errors_exit_2_and_say_why(self):
        for args, message in [
            (["edl"], "expected check, offset, conform or relabel"),
            (["edl", "cut"], "unknown operation 'cut'"),
            (["edl", "check"], "check needs --type TYPE"),
            (["edl", "check", "-t", "irig"], "a type with a frame count"),
            (["edl", "check", "-t", "48"], "unknown type '48'"),
            (["edl", "offset", "-t", "25"], "offset needs --by DURATION"),
            (["edl", "offset", "-t", "25", "--by", "soon"], "--by 'soon'"),
            (["edl", "offset", "-t", "25", "--by", "1", "--side", "left"],
             "unknown side 'left'"),
            (["edl", "check", "-t", "25", "--by-type", "25"],
             "--by-type applies to edl offset only"),
            (["edl", "offset", "-t", "25", "--by", "1", "--by-type", "irig"],
             "--by-type 'irig': an edit list needs a type with a frame "
             "count"),
            (["edl", "offset", "-t", "25", "--by", "1", "--json"],
             "--json applies to edl check only"),
            (["edl", "offset", "-t", "25", "--by", "1", "--in-place"],
             "--in-place needs a FILE"),
            (["edl", "conform", "--from", "25"], "conform needs --to TYPE"),
            (["edl", "conform", "-t", "25", "--to", "df"], "--type applies"),
            (["edl", "relabel", "-t", "25", "--to", "df"],
             "--to: relabel keeps the frame counts: df has 30 labels a "
             "second, pal 25"),
            (["edl", "check", "-t", "25", "a.edl", "b.edl"],
             "edl takes one file"),
            (["edl", "check", "-t", "25", "-o", "x.edl"],
             "-o and --in-place apply to edl offset, conform and relabel"),
        ]:
            with self.subTest(args=args):
                code, out, err = tool(*args)
                self.assertEqual((code, out), (2, b""))
                self.assertIn(message, err)

    def test_help_names_every_operation(self):
        for args in (["edl", "--help"], ["help", "edl"]):
            code, out, _ = tool(*args)
            self.assertEqual(code, 0)
            for word in ("check", "offset", "conform", "relabel", "--side",
                         "--rounding", "--in-place", "--json"):
                self.assertIn(word.encode(), out)
        self.assertIn(b"edl check|offset|conform|relabel", tool("--help")[1])


if __name__ == "__main__":
    tool_run.main()
