"""Tests of the package's raw calls over the built library."""

import os
import re
import shutil
import subprocess
import sys
import tempfile
import threading
import unittest

import tcconv
from tcconv import Flag, Type

from sweeps import swept

FULL = Flag.SEPARATORS | Flag.FULL
PACKAGE_DIR = os.path.dirname(os.path.abspath(tcconv.__file__))
HEADER = os.path.join(os.path.dirname(os.path.abspath(__file__)),
                      os.pardir, os.pardir, os.pardir, "include", "tcconv.h")


class TextTest(unittest.TestCase):
    # Expected texts worked out by hand from the labels of each type.
    CASES = [
        (107892, Type.DF, FULL, "01:00:00;00"),
        (1800, Type.DF, FULL, "00:01:00;02"),
        (111694, Type.NDF, FULL, "01:02:03:04"),
        (86400, Type.FILM, FULL | Flag.SUFFIX, "01:00:00-00 F"),
        (2591999, Type.NDF, FULL | Flag.SUFFIX, "23:59:59:29 N"),
    ]

    def test_writes_and_reads_back(self):
        for count, tctype, flags, text in self.CASES:
            with self.subTest(text=text):
                self.assertEqual(tcconv.to_text(count, tctype, flags), text)
                self.assertEqual(tcconv.from_text(text, tctype, flags), count)
                self.assertEqual(
                    tcconv.from_text(text.encode(), tctype, flags), count)

    def test_whole_drop_frame_day_round_trips(self):
        to_text, from_text = tcconv.to_text, tcconv.from_text
        last = tcconv.maximum(Type.DF)
        self.assertEqual(last, 2589407)
        bad = [n for n in swept(last + 1)
               if from_text(to_text(n, Type.DF, FULL), Type.DF) != n]
        self.assertEqual(bad[:5], [])

    def test_type_code_zero_takes_the_mark(self):
        self.assertEqual(tcconv.from_text("01:00:00;00", 0), 107892)
        self.assertEqual(tcconv.from_text("01:00:00:00", 0), 108000)

    def test_only_fifteen_characters_are_read(self):
        self.assertEqual(tcconv.from_text(":" * 14 + "5", Type.NDF), 5)
        self.assertEqual(tcconv.from_text(":" * 15 + "5", Type.NDF), 0)

    def test_irig_time_value(self):
        value = tcconv.irig_time(23, 59, 58, 999)
        self.assertEqual(value, 1606321127)
        self.assertEqual(tcconv.to_text(value, Type.IRIG, FULL), "23:59:58.99")
        self.assertEqual(
            tcconv.to_text(value, Type.IRIG, FULL | tcconv.irig_subtype(2)),
            "23:59:58.00")


class BinaryTest(unittest.TestCase):
    def test_forms(self):
        self.assertEqual(tcconv.to_bcd(111694, Type.NDF), b"\x01\x02\x03\x04")
        self.assertEqual(tcconv.to_bcd(111694, Type.NDF, Flag.BCD_COLOR_BIT),
                         b"\x81\x02\x03\x04")
        self.assertEqual(tcconv.to_bytes(111694, Type.NDF, Flag.REVERSE),
                         bytes([4, 3, 2, 1]))
        packed = (1 << 19) | (2 << 13) | (1 << 12) | (3 << 6) | 4
        self.assertEqual(tcconv.to_packed(111694, Type.NDF), packed)
        self.assertEqual(
            tcconv.to_packed(111694, Type.NDF, Flag.PACKED_MERGE, 0xFFFFFFFF),
            packed | 0xFE000000)
        self.assertEqual(tcconv.from_packed(packed, Type.NDF), 111694)
        self.assertEqual(tcconv.from_bytes(bytes([1, 2, 3, 4]), 0), 111694)

    def test_bcd_read_leaves_the_input_alone(self):
        data = bytearray(b"\x81\x02\x03\x04")
        self.assertEqual(tcconv.from_bcd(data, Type.NDF), 111694)
        self.assertEqual(data, bytearray(b"\x81\x02\x03\x04"))

    def test_binary_input_must_be_four_bytes(self):
        for bad in (b"", b"\x01\x02\x03", b"\x01\x02\x03\x04\x05"):
            with self.subTest(bad=bad), self.assertRaisesRegex(
                    ValueError, "exactly 4 bytes"):
                tcconv.from_bcd(bad, Type.NDF)
        with self.assertRaises(TypeError):
            tcconv.from_bytes("0102", Type.NDF)


class ErrorTest(unittest.TestCase):
    def test_no_count_raises(self):
        with self.assertRaisesRegex(tcconv.NoCountError,
                                    "^irig has no frame count$"):
            tcconv.from_text("01:00:00.00", Type.IRIG)
        with self.assertRaisesRegex(tcconv.NoCountError,
                                    "^type 3 has no frame count$"):
            tcconv.from_bcd(b"\x01\x02\x03\x04", 3)
        with self.assertRaises(tcconv.NoCountError):
            tcconv.from_packed(tcconv.to_packed(111694, Type.NDF), 0)

    def test_arguments_are_checked(self):
        cases = [
            (tcconv.to_text, (-1, Type.NDF), ValueError, "outside"),
            (tcconv.to_text, (1 << 32, Type.NDF), ValueError, "outside"),
            (tcconv.to_text, (1.0, Type.NDF), TypeError, "int"),
            (tcconv.to_text, (1, Type.NDF, -1), ValueError, "flags"),
            (tcconv.day_range, (1 << 31, Type.NDF), ValueError, "count"),
            (tcconv.from_text, (123, Type.NDF), TypeError, "str or bytes"),
            (tcconv.from_text, ("01\u20ac", Type.NDF), ValueError, "8 bits"),
            (tcconv.userbits_from_text, (None,), TypeError, "str or bytes"),
            (tcconv.irig_subtype, (16,), ValueError, "outside"),
            # A type code, a selector or a Type where flags belong would be
            # OR-ed into the type word by the C library.
            (tcconv.to_text, (107892, Type.DF, Type.PAL), TypeError,
             "flags must be Flag values or an int, not Type"),
            (tcconv.to_text, (107892, Type.DF, 0x08), ValueError,
             "flags 0x00000008 hold type-code or selector bits"),
            (tcconv.to_bcd, (1, Type.DF, 0x400), ValueError, "selector"),
            (tcconv.from_text, ("01:00:00;00", Type.DF, True), TypeError,
             "flags"),
            (tcconv.to_text, (1, 4.0), TypeError, "type must be"),
            (tcconv.to_text, (1, True), TypeError, "type must be"),
            (tcconv.to_text, (1, "dropframe"), ValueError,
             "^unknown type 'dropframe'; expected a name in any case"),
            (tcconv.to_text, (True, Type.NDF), TypeError, "count"),
            (tcconv.from_bytes, (b"\x01\x02\x03", Type.NDF), ValueError,
             "4 bytes"),
            (tcconv.to_packed, (1, Type.NDF, 0, -1), ValueError, "previous"),
        ]
        for func, args, error, message in cases:
            with self.subTest(func=func.__name__, args=args):
                with self.assertRaisesRegex(error, message):
                    func(*args)

    def test_wrong_kinds_stay_wrong_after_the_right_ones(self):
        # Words are cached by (type, flags); 4.0 and True compare equal to
        # cached int keys and must still be refused.
        tcconv.to_text(1, 4, 0)
        tcconv.to_text(1, 1, 0)
        for tctype, flags in ((4.0, 0), (True, 0), (4, 0.0), (4, False)):
            with self.subTest(tctype=tctype, flags=flags), \
                    self.assertRaises(TypeError):
                tcconv.to_text(1, tctype, flags)

    def test_words_past_31_bits(self):
        # Passed to C as the signed int with the same bits.
        self.assertEqual(tcconv.to_text(0xFFFFFFFF, Type.NDF), "23595929")
        self.assertEqual(tcconv.userbits_to_text(0x80000000), "80000000")
        self.assertEqual(tcconv.to_text(1, "ndf", 1 << 31 | FULL),
                         tcconv.to_text(1, "ndf", FULL))

    def test_type_names_name_types(self):
        self.assertEqual(tcconv.to_text(107892, "df", FULL), "01:00:00;00")
        self.assertEqual(tcconv.from_text("01:00:00.00", "pal"), 90000)


class QueryAndHelperTest(unittest.TestCase):
    def test_queries(self):
        self.assertEqual(tcconv.maximum(Type.NDF, Flag.FIELDS), 5183998)
        self.assertEqual(tcconv.day_range(-1, Type.NDF), 2591999)
        self.assertEqual(tcconv.day_range(-2147483648, Type.NDF), -2144891648)
        self.assertEqual(tcconv.type_name(Type.HUNDREDTHS),
                         "100ths of a second")
        self.assertEqual(
            tcconv.type_name(Type.IRIG, tcconv.irig_subtype(6)), "IRIG Type H")

    def test_add_colons(self):
        self.assertEqual(tcconv.add_colons("01020304", Type.DF), "01:02:03;04")
        self.assertEqual(tcconv.add_colons("", Type.DF, Flag.FULL), "")
        self.assertEqual(tcconv.add_colons("12345678901234567890", Type.NDF),
                         "12:34:56:78:90:12:34:56:78:90")

    def test_userbits(self):
        for value in (0, 0xFFFFFFFF, 0x0123ABCD):
            text = tcconv.userbits_to_text(value)
            self.assertEqual(len(text), 8)
            self.assertEqual(tcconv.userbits_from_text(text), value)
        self.assertEqual(tcconv.userbits_from_text("0x123456789"), 0x12345678)
        self.assertEqual(tcconv.userbits_from_text(b"12 34 56 78"), 0x123456)


class HeaderTest(unittest.TestCase):
    """The constants the package names once agree with the C header."""

    def setUp(self):
        if not os.path.exists(HEADER):
            self.skipTest("no source tree beside the tests")
        with open(HEADER, encoding="utf-8") as f:
            self.defines = {
                m.group(1): int(m.group(2), 0) for m in re.finditer(
                    r"^#define (\w+)\s+(0x[0-9A-Fa-f]+|\d+)u?\b", f.read(),
                    re.MULTILINE)}

    def test_sizes_masks_and_version(self):
        d = self.defines
        self.assertEqual(
            (tcconv.TEXT_SIZE, tcconv.NAME_SIZE, tcconv.USERBITS_SIZE,
             tcconv.TYPE_MASK, tcconv.FMT_MASK),
            (d["TCCONV_TEXT_SIZE"], d["TCCONV_NAME_SIZE"],
             d["TCCONV_USERBITS_SIZE"], d["TC_TYPE_MASK"], d["TC_FMT_MASK"]))
        self.assertEqual(tcconv.__version__, "{}.{}.{}".format(
            d["TCCONV_VERSION_MAJOR"], d["TCCONV_VERSION_MINOR"],
            d["TCCONV_VERSION_PATCH"]))

    def test_type_codes_and_flags(self):
        codes = {k[len("TC_TYPE_"):]: v for k, v in self.defines.items()
                 if k.startswith("TC_TYPE_") and k != "TC_TYPE_MASK"}
        self.assertEqual(codes, {t.name: t.value for t in Type})
        flags = {k[len("TC_"):]: v for k, v in self.defines.items()
                 if k.startswith("TC_") and not k.startswith(
                     ("TC_TYPE_", "TC_FMT_", "TC_IRIG_"))}
        self.assertEqual(flags, {f.name: f.value for f in Flag
                                 if f is not Flag.NONE})


class ThreadTest(unittest.TestCase):
    def test_threads_get_what_one_thread_gets(self):
        counts = range(0, 2589408, 97)
        df = Type.DF

        def work():
            return [(tcconv.to_text(n, df, FULL), tcconv.to_bcd(n, df),
                     tcconv.to_packed(n, df),
                     tcconv.from_bcd(tcconv.to_bcd(n, df), df),
                     str(tcconv.Timecode(n, df)),
                     tcconv.Timecode.parse(tcconv.to_text(n, df, FULL),
                                           df).count) for n in counts]

        expected = work()
        results = [None] * 4

        def run(i):
            results[i] = work()

        # Switch threads as often as the interpreter allows, so that a
        # buffer shared between threads would be overwritten between a C
        # call and the reading of its output.
        interval = sys.getswitchinterval()
        sys.setswitchinterval(1e-6)
        try:
            threads = [threading.Thread(target=run, args=(i,))
                       for i in range(4)]
            for t in threads:
                t.start()
            for t in threads:
                t.join()
        finally:
            sys.setswitchinterval(interval)
        for i, got in enumerate(results):
            with self.subTest(thread=i):
                self.assertTrue(got == expected)


class LoadingTest(unittest.TestCase):
    def test_a_missing_library_fails_the_import_by_name(self):
        """The package copied away from the library it was built against:
        the import names the library the loader could not find."""
        with tempfile.TemporaryDirectory() as root:
            shutil.copytree(PACKAGE_DIR, os.path.join(root, "tcconv"),
                            ignore=shutil.ignore_patterns("__pycache__",
                                                          "libtcconv.so*"))
            env = {k: v for k, v in os.environ.items()
                   if k not in ("LD_LIBRARY_PATH", "PYTHONPATH")}
            env["PYTHONPATH"] = root
            result = subprocess.run(
                [sys.executable, "-c", "import tcconv"], env=env, cwd=root,
                capture_output=True, text=True, timeout=60)
        if result.returncode == 0:
            self.skipTest("the loader finds an installed libtcconv.so.1")
        self.assertIn("LibraryNotFoundError", result.stderr)
        self.assertIn("libtcconv.so.1", result.stderr)

    def test_each_subinterpreter_has_a_module_of_its_own(self):
        """The package imported in a subinterpreter binds its own classes:
        its values, their types and its errors are its own, and the main
        interpreter's module works on after the other one has ended."""
        code = SUBINTERPRETER_CHECK % os.path.dirname(PACKAGE_DIR)
        try:
            import _xxsubinterpreters as interpreters
        except ImportError:
            interpreters = None
        if interpreters is not None:
            sub = interpreters.create()
            try:
                interpreters.run_string(sub, code)
            finally:
                interpreters.destroy(sub)
        else:
            try:
                from _testcapi import run_in_subinterp
            except ImportError:
                self.skipTest("this Python runs no subinterpreter")
            self.assertEqual(run_in_subinterp(code), 0)
        self.assertIs(tcconv.Timecode("01:00:00;00", "df").type, Type.DF)
        with self.assertRaises(tcconv.InvalidTimecodeError):
            tcconv.Timecode.parse("01:61:00;00", "df")


SUBINTERPRETER_CHECK = """
import sys
sys.path.insert(0, %r)
import tcconv
t = tcconv.Timecode("01:00:00;00", "df")
assert (t.count, t.type) == (107892, tcconv.Type.DF), t
assert t.type is tcconv.Type.DF and type(t) is tcconv.Timecode
assert type(t - t) is tcconv.Duration and type(t + 1) is tcconv.Timecode
assert tcconv.from_text("01:00:00;00", "df") == 107892
assert tcconv.format_many([107892], "df") == ["01:00:00;00"]
try:
    tcconv.Timecode.parse("01:61:00;00", "df")
except tcconv.InvalidTimecodeError as err:
    assert str(err) == "minutes 61 out of range 00-59 for df", err
else:
    raise AssertionError("a bad label was read")
"""


if __name__ == "__main__":
    unittest.main()
