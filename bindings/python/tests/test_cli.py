"""The package against the command-line tool named by TCCONV_CLI: the
same verdicts, reasons, sums, differences and conversions. A whole day
here is the share of the day that sweeps.py covers in this run."""

import json
import os
import subprocess
import unittest

import tcconv
from tcconv import Timecode
from tcconv._core import check as _check

import sweeps
import test_days
import test_values

COUNTED = ["film", "ndf", "df", "pal", "pal50", "df5994", "df5994b", "ndf60",
           "hundredths", "film2398", "df2398"]
CHUNK = 20000  # operands per run of the tool


# The tool's environment: this process's, without the sanitizer runtime
# that a sanitizer build preloads for the extension, which the tool links
# in itself.
TOOL_ENV = {k: v for k, v in os.environ.items() if k != "LD_PRELOAD"}


def tool(*args, stdin=None):
    return subprocess.run([os.environ["TCCONV_CLI"], *args], input=stdin,
                          capture_output=True, text=True, timeout=600,
                          env=TOOL_ENV)


class CliTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        if not os.environ.get("TCCONV_CLI"):
            raise unittest.SkipTest("TCCONV_CLI does not name a tcconv tool")
        probes = [
            (("add", "-t", "df", "00:09:59;29", "1"), "00:10:00;00"),
            (("diff", "-t", "df", "00:59:58;00", "01:00:02;10"), "130"),
            (("convert", "--from", "pal", "--to", "df", "01:00:00.00"),
             "01:00:00;00"),
        ]
        for args, first in probes:
            try:
                out = tool(*args).stdout.split()
            except OSError as err:
                raise unittest.SkipTest(f"TCCONV_CLI: {err}")
            if out[:1] != [first]:
                raise unittest.SkipTest(
                    f"{os.environ['TCCONV_CLI']} has no working "
                    f"'{args[0]}' command (issue 11's tool)")

    def check_with_tool(self, name, texts):
        run = tool("check", "-t", name, "--json", "--no-separators",
                   stdin="".join(t + "\n" for t in texts))
        lines = run.stdout.splitlines()
        self.assertEqual(len(lines), len(texts), run.stderr[-500:])
        bad = []
        for text, line in zip(texts, lines):
            got = json.loads(line)
            # The strict check behind check_label and Timecode.parse, with
            # digits allowed, as the tool's check allows them under
            # --no-separators.
            reason, count = _check(text, name, False, True)
            if (got["input"] != text or got["valid"] != (reason is None)
                    or got.get("reason") != reason
                    or (reason is None and got.get("count") != count)):
                bad.append((text, reason, line))
                if len(bad) == 5:
                    break
        self.assertEqual(bad, [])

    def test_check_agrees_over_days(self):
        """A whole df day plus texts around its labels; a stride of the
        other types."""
        for name in COUNTED:
            day = test_days.day_of(name)
            stride = 1 if name == "df" else 211
            with self.subTest(type=name):
                counts = sweeps.swept(day) if stride == 1 else range(
                    0, day, stride)
                texts = [str(Timecode(n, name)) for n in counts]
                # Each label's neighbour texts: skipped labels, frames and
                # seconds out of range, other separators.
                extra = [t[:9] + f"{int(t[9:]) + 1:02d}" for t in texts[::7]]
                extra += [t[:8] + ":" + t[9:] for t in texts[::101]]
                extra += [t[:8] + t[9:] for t in texts[::103]]
                self.check_with_tool(name, texts + extra)

    def test_durations_agree_over_a_day(self):
        """The tool's to-tc --duration writes Python's duration labels, and
        its to-frames --duration reads Python's labels back: every count
        of a df day and its negatives at a stride, and samples of 30 days
        either way for every type."""
        probe = tool("to-tc", "-t", "df", "--duration", "--", "-300")
        if probe.returncode != 0 or probe.stdout.strip() != "-00:00:10;00":
            self.skipTest("this tool has no to-tc --duration")
        for name in COUNTED:
            day = tcconv._core.type_facts(name)["day"]
            if name == "df":
                frames = list(sweeps.swept(day)) + list(range(-day, 0, 7))
            else:
                frames = list(range(-30 * day, 30 * day, 30 * day // 5000))
            with self.subTest(type=name):
                labels = tcconv.format_many(frames, name, duration=True)
                written = tool("to-tc", "-t", name, "--duration",
                               stdin="".join(f"{n}\n" for n in frames))
                self.assertEqual(written.stdout.splitlines(), labels,
                                 written.stderr[-500:])
                if name == "df5994b":
                    continue  # its labels read back in each day's first minute
                read = tool("to-frames", "-t", name, "--duration",
                            stdin="".join(t + "\n" for t in labels))
                self.assertEqual([int(n) for n in read.stdout.split()], frames,
                                 read.stderr[-500:])

    def test_check_reasons_table(self):
        by_type = {}
        for text, name, options, _ in test_values.CheckTest.REJECTED:
            # Batch input is read a line at a time, without the spaces
            # around it; a blank line is kept as a blank line, not checked.
            if not options and name != "irig" and text and text == text.strip():
                by_type.setdefault(name, []).append(text)
        for name, texts in by_type.items():
            with self.subTest(type=name):
                self.check_with_tool(name, texts)

    def test_convert_agrees(self):
        """A whole day from pal to df, a stride of every pair and
        rounding."""
        jobs = [("pal", "df", "nearest", 1), ("df", "pal", "down", 7)]
        jobs += [(a, b, r, 9973) for a in COUNTED for b in COUNTED
                 for r in ("nearest", "down", "up")]
        for source, target, rounding, stride in jobs:
            with self.subTest(source=source, target=target,
                              rounding=rounding):
                day = test_days.day_of(source)
                counts = sweeps.swept(day) if stride == 1 else range(
                    0, day, stride)
                values = [Timecode(n, source) for n in counts]
                values = [t for t in values if tcconv.is_valid(str(t),
                                                               source)]
                bad = []
                for i in range(0, len(values), CHUNK):
                    chunk = values[i:i + CHUNK]
                    run = tool("convert", "--from", source, "--to", target,
                               "--rounding", rounding, *map(str, chunk))
                    got = run.stdout.split()
                    want = [str(t.convert(target, rounding)) for t in chunk]
                    if got != want:
                        bad += [(str(t), g, w) for t, g, w in
                                zip(chunk, got, want) if g != w][:5]
                        bad.append(run.stderr[-300:])
                        break
                self.assertEqual(bad, [])

    def test_colon_labels_and_rate_spellings_agree_over_days(self):
        """Every label of a day written with ':' before the frames, and its
        neighbours that the type skips or refuses, read by the tool's
        to-clock under a rate spelling: the same clock times, and the same
        reasons, as the values read with that spelling."""
        for spelling, name in (("29.97", "df"), ("23.976", "film2398")):
            with self.subTest(type=spelling):
                texts = tcconv.format_many(
                    sweeps.swept(test_days.day_of(name)), name, colons=True)
                # The labels df skips at each minute, and frames past the
                # second.
                texts += [t[:9] + "00" for t in texts if t.endswith(":00:02")]
                texts += [t[:9] + f"{int(t[9:]) + 1:02d}" for t in texts[::97]]
                run = tool("to-clock", "-t", spelling,
                           stdin="".join(t + "\n" for t in texts))
                lines = run.stdout.split("\n")[:-1]
                self.assertEqual(len(lines), len(texts), run.stderr[-500:])
                # "tcconv: to-clock: line N: 'text': reason"
                reasons = {}
                for message in run.stderr.splitlines():
                    where, _, reason = message.partition("': ")
                    reasons[int(where.split(": line ")[1].split(":")[0])] = \
                        reason
                self.assertTrue(reasons)
                bad = []
                for i, (text, got) in enumerate(zip(texts, lines), 1):
                    try:
                        want = Timecode(text, spelling).to_time_string()
                        why = None
                    except tcconv.InvalidTimecodeError as err:
                        want, why = "", err.reason
                    if got != want or reasons.get(i) != why:
                        bad.append((text, want, why, got, reasons.get(i)))
                        if len(bad) == 5:
                            break
                self.assertEqual(bad, [])

    def test_add_and_diff_agree(self):
        for name in COUNTED:
            day = test_days.day_of(name)
            with self.subTest(type=name):
                for n, k in ((0, -1), (day - 1, 1), (17981, 1), (5, -day - 6),
                             (day // 2, 12345), (1799, 2 * day + 3)):
                    t = Timecode(n, name)
                    if not tcconv.is_valid(str(t), name):
                        continue
                    out = tool("add", "-t", name, str(t), str(k)).stdout
                    self.assertEqual(out.split()[:1], [str(t + k)], (n, k))
                    later = t + k
                    if tcconv.is_valid(str(later), name):
                        out = tool("diff", "-t", name, str(t),
                                   str(later)).stdout
                        # The frames and the duration's label.
                        d = later - t
                        self.assertEqual(out.split()[:2],
                                         [str(int(d)), str(d)], (n, k))

    # Each form the package writes, as format's options and the tool's
    # flags; the tool reads each back under the flags that wrote it.
    FORMS = [({}, ()), ({"short": True}, ("--short",)),
             ({"suffix": True}, ("--suffix",)), ({"colons": True}, ("--colons",)),
             ({"digits": True}, ("--no-separators",)),
             ({"editor": True}, ("--editor",)),
             ({"short": True, "suffix": True, "editor": True},
              ("--short", "--suffix", "--editor"))]

    def test_every_form_written_by_one_is_read_by_the_other(self):
        """Every count of a df day in every form, and of a df2398 and a
        pal day in the editors' forms, where their marks change: the
        package and the tool write the same labels, and the tool reads
        them back to the count (the package reads its own in test_days)."""
        for name in ("df", "df2398", "pal"):
            counts = sweeps.swept(test_days.day_of(name))
            given = "".join(f"{n}\n" for n in counts)
            forms = self.FORMS if name == "df" else self.FORMS[-2:]
            for fmt, flags in forms:
                with self.subTest(type=name, form=fmt):
                    ours = tcconv.format_many(counts, name, **fmt)
                    run = tool("to-tc", "-t", name, *flags, stdin=given)
                    self.assertEqual(run.returncode, 0, run.stderr[-300:])
                    theirs = run.stdout.split("\n")[:-1]
                    self.assertEqual(len(theirs), len(ours))
                    if theirs != ours:
                        self.fail(next(
                            (n, a, b) for n, a, b in zip(counts, ours, theirs)
                            if a != b))
                    run = tool("to-frames", "-t", name, *flags,
                               stdin="".join(t + "\n" for t in ours))
                    self.assertEqual(run.returncode, 0, run.stderr[-300:])
                    self.assertTrue(run.stdout == given)


if __name__ == "__main__":
    unittest.main()
