"""Hostile arguments: every public callable with every kind of hostile
value in each argument slot, the known ways in which such values once
crashed or misled the extension as named cases, and threads that change a
column while a column call reads it. A call may answer or refuse, with a
TypeError or ValueError or the caller's own exception; it never crashes,
never leaves an error unset, and a normal conversion after it still gives
the right answer."""

import array
import ctypes
import gc
import json
import os
import re
import subprocess
import sys
import threading
import unittest
from fractions import Fraction

import tcconv
from tcconv import (Duration, InvalidTimecodeError, TimeRange, Timecode,
                    format_many, parse_many)

try:
    import numpy
except ImportError:
    numpy = None

try:
    import tempfile

    from hypothesis import configuration, given, settings, strategies
    # Hypothesis keeps its files out of the source tree the tests run in.
    configuration.set_hypothesis_home_dir(
        os.path.join(tempfile.gettempdir(), "tcconv-hypothesis"))
except ImportError:
    given = None


class Hostile(Exception):
    """The caller's own exception, which must come back unchanged."""


# Kinds of hostile value, each made fresh for every call: a callable
# that raises, one that changes what it is read from, memory the buffer
# protocol describes oddly, and plain values of the wrong kind or size.
class RaisingIndex:
    def __index__(self):
        raise Hostile("__index__")


class HugeIndex:
    def __index__(self):
        return 2 ** 200


class RaisingBool:
    def __bool__(self):
        raise Hostile("__bool__")


class RaisingIter:
    def __iter__(self):
        raise Hostile("__iter__")


class RaisingLen:
    def __len__(self):
        raise Hostile("__len__")

    def __getitem__(self, i):
        if i > 2:
            raise IndexError(i)
        return 0


class RaisingNext:
    def __iter__(self):
        yield 1
        raise Hostile("__next__")


class InterruptingIter:
    def __iter__(self):
        raise KeyboardInterrupt


class WeirdStr(str):
    def __eq__(self, other):
        raise Hostile("__eq__")

    __hash__ = str.__hash__


def released_view():
    view = memoryview(b"01:00:00;00")
    view.release()
    return view


HOSTILE = {
    "none": lambda: None,
    "true": lambda: True,
    "float": lambda: 1.5,
    "nan": lambda: float("nan"),
    "negative": lambda: -1,
    "past 32 bits": lambda: 2 ** 32,
    "past 64 bits": lambda: 2 ** 64,
    "huge int": lambda: 2 ** 1000,
    "empty str": lambda: "",
    "long str": lambda: "0" * 100000,
    "wide str": lambda: "01:00:00;0\u20ac",
    "long wide str": lambda: "\u20ac" * 1000,
    "surrogate": lambda: "\ud800",
    "nul str": lambda: "01\x0000:00;00",
    "str subclass": lambda: WeirdStr("01:00:00;00"),
    "empty bytes": lambda: b"",
    "high bytes": lambda: b"\xff" * 20,
    "bytearray": lambda: bytearray(b"01:00:00;00"),
    "released view": released_view,
    "strided view": lambda: memoryview(b"0011::0000::0000;;0000")[::2],
    "2-d view": lambda: memoryview(b"\0" * 8).cast("B", (2, 4)),
    "ctypes int array": lambda: (ctypes.c_int32 * 3)(1, 2, 3),
    "big-endian ctypes": lambda: (ctypes.c_uint16.__ctype_be__ * 2)(1, 2),
    "double array": lambda: array.array("d", [1.0, 2.0]),
    "object": object,
    "raising index": RaisingIndex,
    "huge index": HugeIndex,
    "raising bool": RaisingBool,
    "raising iter": RaisingIter,
    "raising len": RaisingLen,
    "raising next": RaisingNext,
    "fraction": lambda: Fraction(1, 3),
    "zero fraction": lambda: Fraction(0),
    "tiny rate": lambda: Fraction(1, 2 ** 63 - 1),
    "tuple": lambda: (1, 2),
    "dict": lambda: {"timecode": 5, "type": "df"},
    "list of junk": lambda: [None, 1.5, b"x", 2 ** 70, RaisingIndex()],
    "type": lambda: int,
    "timecode": lambda: Timecode(0, "df"),
}

# Every public callable with arguments it answers, as (name, function,
# arguments, keywords); each slot in turn gets each hostile value.
V = Timecode(107892, "df")
D = Duration(-300, "df")
R = TimeRange(V, 300)
CALLS = [
    ("to_text", tcconv.to_text, (107892, "df", tcconv.Flag.FULL), {}),
    ("to_bcd", tcconv.to_bcd, (107892, "df"), {}),
    ("to_bytes", tcconv.to_bytes, (107892, "df"), {}),
    ("to_packed", tcconv.to_packed, (107892, "df", 0, 0), {}),
    ("from_text", tcconv.from_text, ("01:00:00;00", "df", 0), {}),
    ("from_bcd", tcconv.from_bcd, (b"\x01\0\0\0", "df"), {}),
    ("from_bytes", tcconv.from_bytes, (b"\x01\0\0\0", "df"), {}),
    ("from_packed", tcconv.from_packed, (0x10000, "df"), {}),
    ("maximum", tcconv.maximum, ("df", 0), {}),
    ("day_range", tcconv.day_range, (-1, "df"), {}),
    ("type_name", tcconv.type_name, ("df", 0), {}),
    ("add_colons", tcconv.add_colons, ("01000000", "df"), {}),
    ("userbits_to_text", tcconv.userbits_to_text, (0x1234,), {}),
    ("userbits_from_text", tcconv.userbits_from_text, ("1234",), {}),
    ("irig_subtype", tcconv.irig_subtype, (1,), {}),
    ("irig_time", tcconv.irig_time, (1, 2, 3, 4), {}),
    ("check_label", tcconv.check_label, ("01:00:00;00", "df"),
     {"colons": False, "digits": False}),
    ("is_valid", tcconv.is_valid, ("01:00:00;00", "df"), {"colons": False}),
    ("check", tcconv._core.check, ("01:00:00;00", "df", False, False), {}),
    ("rate", tcconv.rate, ("df",), {}),
    ("format_many", format_many, ([0, 107892], "df"),
     {"short": False, "suffix": False, "colons": False, "digits": False}),
    ("parse_many", parse_many, (["01:00:00;00"], "df"),
     {"strict": True, "errors": "raise", "colons": False, "digits": False}),
    ("Timecode", Timecode, (107892, "df"), {}),
    ("Timecode(label)", Timecode, ("01:00:00;00", "df"), {}),
    ("parse", Timecode.parse, ("01:00:00;00", "df", True),
     {"colons": False, "digits": False}),
    ("from_bcd value", Timecode.from_bcd, (b"\x01\0\0\0", "df", True), {}),
    ("from_bytes value", Timecode.from_bytes, (b"\x01\0\0\0", "df", True), {}),
    ("from_packed value", Timecode.from_packed, (0x10000, "df", True), {}),
    ("from_json", Timecode.from_json,
     ('{"timecode": "01:00:00;00", "type": "df"}',), {}),
    ("from_seconds", Timecode.from_seconds, (3600, "df"),
     {"rounding": "nearest", "rate": 30}),
    ("from_time_string", Timecode.from_time_string, ("01:00:00.000", "df"),
     {"rounding": "down", "rate": 30}),
    ("format", V.format, (),
     {"short": False, "suffix": False, "colons": False, "digits": False}),
    ("to_bcd value", V.to_bcd, (), {"drop": False, "color": False}),
    ("to_time_string", V.to_time_string, (".", 3), {"rate": 30}),
    ("convert", V.convert, ("pal", "nearest", 30, 25), {}),
    ("add", V.__add__, (30,), {}),
    ("subtract", V.__sub__, ("00:00:01;00",), {}),
    ("compare", V.__lt__, (V,), {}),
    ("format_many durations", format_many, ([0, -107892], "df"),
     {"duration": True}),
    ("parse_many durations", parse_many, (["-01:00:00;00"], "df"),
     {"duration": True}),
    ("Duration", Duration, (-300, "df"), {}),
    ("Duration(label)", Duration, ("-00:00:10;00", "df"), {}),
    ("Duration.parse", Duration.parse, ("25:00:00;00", "df"), {}),
    ("Duration.from_json", Duration.from_json,
     ('{"duration": "-00:00:10;00", "type": "df"}',), {}),
    ("Duration.from_seconds", Duration.from_seconds, (-3600, "df"),
     {"rounding": "up", "rate": 30}),
    ("Duration.from_time_string", Duration.from_time_string,
     ("-26:00:00.000", "df"), {"rounding": "down", "rate": 30}),
    ("Duration.to_time_string", D.to_time_string, (".", 3), {"rate": 30}),
    ("Duration.convert", D.convert, ("pal", "nearest", 30, 25), {}),
    ("Duration add", D.__add__, (D,), {}),
    ("Duration multiply", D.__mul__, (3,), {}),
    ("Duration divmod", D.__divmod__, (7,), {}),
    ("Duration compare", D.__lt__, (5,), {}),
    ("Timecode + Duration", V.__add__, (D,), {}),
    ("TimeRange", TimeRange, (V, D * -1), {}),
    ("TimeRange.between", TimeRange.between, ("23:00:00;00", "01:00:00;00",
                                              "df"), {}),
    ("TimeRange.parse", TimeRange.parse, ("23:00:00;00/25:00:00;00", "df"),
     {}),
    ("TimeRange.from_json", TimeRange.from_json,
     ('{"range": "23:00:00;00/25:00:00;00", "type": "df"}',), {}),
    ("TimeRange.contains", R.contains, (V,), {}),
    ("TimeRange.union", R.union, (R,), {}),
    ("TimeRange.intersection", R.intersection, (R,), {}),
    ("TimeRange.shifted", R.shifted, (D,), {}),
    ("TimeRange.convert", R.convert, ("pal", "down", 30, 25), {}),
]

# What a refusal may be: a wrong argument, the caller's own exception, a
# column changed under the call. RecursionError, SystemError and
# BufferError are not among them.
# A memoryview's own NotImplementedError (iterating one of two
# dimensions) is an exception of the value given, and passes through too.
ALLOWED = (TypeError, ValueError, OverflowError, NotImplementedError, Hostile,
           KeyboardInterrupt)


def call_refuses_cleanly(case, function, args, kwargs):
    try:
        function(*args, **kwargs)
    except (SystemError, BufferError, RecursionError) as err:
        raise AssertionError(f"{case}: {type(err).__name__}: {err}")
    except ALLOWED:
        pass


def still_converts(test):
    test.assertEqual(tcconv.to_text(107892, "df", tcconv.Flag.FULL |
                                    tcconv.Flag.SEPARATORS), "01:00:00;00")
    test.assertEqual(tcconv.from_text("01:00:00;00", "df"), 107892)
    test.assertEqual(format_many([107892], "df"), ["01:00:00;00"])
    test.assertEqual(list(parse_many(["01:00:00;00"], "df")), [107892])
    test.assertIs(Timecode(0, "df").type, tcconv.Type.DF)


class EverySlotTest(unittest.TestCase):
    def test_every_callable_with_every_hostile_value_in_every_slot(self):
        for name, function, args, kwargs in CALLS:
            slots = [(i, None) for i in range(len(args))] + [
                (None, key) for key in kwargs]
            for index, key in slots:
                for kind, make in HOSTILE.items():
                    given_args, given_kwargs = list(args), dict(kwargs)
                    if key is None:
                        given_args[index] = make()
                    else:
                        given_kwargs[key] = make()
                    case = f"{name} slot {index if key is None else key}: {kind}"
                    call_refuses_cleanly(case, function, given_args,
                                         given_kwargs)
            with self.subTest(call=name):
                still_converts(self)

    def test_options_take_only_bools(self):
        """An option is a bool (or numpy's), never a truth: "no" would be
        taken as True."""
        options = [(format_many, ([1], "df"), "short"),
                   (parse_many, (["00:00:00;01"], "df"), "strict"),
                   (tcconv.check_label, ("00:00:00;01", "df"), "colons"),
                   (Timecode.parse, ("00:00:00;01", "df"), "digits"),
                   (Timecode.from_bcd, (b"\0\0\0\0", "df"), "strict"),
                   (V.format, (), "suffix"), (V.to_bcd, (), "drop")]
        for function, args, key in options:
            for value in ("no", 0, 1, None, []):
                with self.subTest(function=function.__name__, key=key,
                                  value=value):
                    with self.assertRaisesRegex(TypeError,
                                                f"{key} must be a bool"):
                        function(*args, **{key: value})
            function(*args, **{key: True})
            if numpy is not None:
                function(*args, **{key: numpy.bool_(True)})

    def test_the_callers_own_exception_passes_through(self):
        for column in (RaisingIter(), RaisingLen(), RaisingNext(),
                       InterruptingIter(), [1, RaisingIndex()]):
            for function, arg in ((format_many, column),
                                  (parse_many, column)):
                with self.subTest(function=function.__name__,
                                  column=type(column).__name__):
                    expected = (KeyboardInterrupt
                                if isinstance(column, InterruptingIter)
                                else Hostile)
                    if function is parse_many and isinstance(column, list):
                        expected = TypeError  # an index is no label
                    with self.assertRaises(expected):
                        function(arg, "df")

        class NoMemory:
            def __iter__(self):
                raise MemoryError

        with self.assertRaises(MemoryError):
            format_many(NoMemory(), "df")


def any_text_is_read_or_refused(test, text, tctype):
    for function in (lambda: Timecode(text, tctype),
                     lambda: Timecode.from_time_string(text, tctype),
                     lambda: tcconv.check_label(text, tctype),
                     lambda: parse_many([text] * 3, tctype),
                     lambda: Timecode(0, text),
                     lambda: Duration.from_time_string(text, tctype),
                     lambda: TimeRange.parse(text + "/" + text, tctype)):
        call_refuses_cleanly(repr(text), function, (), {})
    # A duration read is written back as it was read.
    for signed in (text, "-" + text, "1" + text):
        try:
            d = Duration(signed, tctype)
        except ValueError:
            continue
        test.assertEqual(Duration(d.format(), tctype), d)
        test.assertEqual(list(parse_many([signed], tctype, duration=True)),
                         [d.frames])
    try:
        reason, count = tcconv._core.check(text, tctype)
    except ValueError:
        return  # longer than any label: refused by its length
    if reason is None:
        test.assertEqual(Timecode(text, tctype).count, count)
        test.assertEqual(list(parse_many([text], tctype)), [count])


if given is not None:
    # No example database: the tests run in the source tree.
    any_text_is_read_or_refused = settings(
        max_examples=300, deadline=None, database=None)(given(
            text=strategies.one_of(
                strategies.text(max_size=40),
                strategies.from_regex(r"\A[0-9]{2}:[0-9]{2}:[0-9]{2}[;:.,]"
                                      r"[0-9]{1,3}( [DNPF])?\Z")),
            tctype=strategies.sampled_from(["df", "pal", "ndf", "film"]))(
                any_text_is_read_or_refused))


class GeneratedTextTest(unittest.TestCase):
    @unittest.skipIf(given is None, "python3-hypothesis is not installed")
    def test_any_text_is_read_or_refused(self):
        any_text_is_read_or_refused(self)


class KnownFaultTest(unittest.TestCase):
    """Hostile values that once crashed or misled the extension."""

    def test_ctypes_array_without_strides(self):
        for kind in (ctypes.c_int32, ctypes.c_uint16, ctypes.c_long):
            with self.subTest(kind=kind.__name__):
                self.assertEqual(format_many((kind * 3)(1, 2, 1800), "df"),
                                 ["00:00:00;01", "00:00:00;02",
                                  "00:01:00;02"])

    def test_index_that_changes_its_own_list(self):
        class Clears:
            def __index__(self):
                column.clear()
                return 5

        class Grows:
            def __index__(self):
                column.extend([1] * 100000)  # moves the list's items
                return 5

        column = [1, 2, Clears(), 3, 4]
        with self.assertRaisesRegex(RuntimeError, "changed size"):
            format_many(column, "df")
        column = [1, Grows(), 2]
        self.assertEqual(format_many(column, "df"),
                         ["00:00:00;01", "00:00:00;05", "00:00:00;02"])

    def test_wide_text_is_read_whole(self):
        with self.assertRaises(InvalidTimecodeError):
            Timecode.from_time_string("00:00:01.123456\u20ac", "pal")
        # The quoted spelling is the core's own, cut with an ellipsis.
        with self.assertRaisesRegex(ValueError, r"'29\.970000000000x'"):
            Timecode(0, "29.970000000000x")
        spelling = "29.97000000000000000000000\u20ac"
        with self.assertRaisesRegex(ValueError,
                                    re.escape(f"'{spelling[:24]}...'")):
            Timecode(0, spelling)
        with self.assertRaisesRegex(ValueError, "text of 40 characters"):
            Timecode("\u20ac" * 40, "df")
        # A text quoted in a message is cut, and shows where.
        for function in (lambda: tcconv.from_text("\u20ac" * 1000, "df"),
                         lambda: parse_many([], "df", errors="x" * 1000),
                         lambda: V.to_time_string("." * 1000)):
            with self.assertRaisesRegex(ValueError, r"^.{0,90}\.\.\.$"):
                function()
        # The raw call keeps the C reader's window of 15 bytes.
        self.assertEqual(tcconv.from_text("01:00:00;00" + "x" * 50, "df"),
                         107892)

    def test_clock_hours_past_64_bits(self):
        with self.assertRaisesRegex(ValueError, "64 bits"):
            V.to_time_string(places=0, rate=Fraction(1, 2 ** 63 - 1))
        # The largest hours that fit are written in full.
        frames = (2 ** 64 - 1) * 3600 // (2 ** 63 - 1)
        text = Timecode(frames, "df").to_time_string(
            places=0, rate=Fraction(1, 2 ** 63 - 1))
        hours = int(text.split(":")[0])
        self.assertEqual(hours, frames * (2 ** 63 - 1) // 3600)
        with self.assertRaisesRegex(ValueError, f"frame {frames + 1} at"):
            Timecode(frames + 1, "df").to_time_string(
                places=0, rate=Fraction(1, 2 ** 63 - 1))

    def test_released_and_strided_views(self):
        with self.assertRaisesRegex(ValueError, "released"):
            format_many(released_view(), "df")
        strided = memoryview(b"0011::0000::0000;;0000")[::2]
        for function in (lambda: tcconv.from_text(strided, "df"),
                         lambda: Timecode.parse(strided, "df"),
                         lambda: tcconv.from_bcd(strided[:4], "df"),
                         lambda: tcconv.check_label(strided, "df")):
            with self.assertRaisesRegex(ValueError, "not contiguous"):
                function()

    def test_bind_is_once(self):
        with self.assertRaisesRegex(RuntimeError, "already"):
            tcconv._core._bind(1, 2, 3, 4, 5, 6)
        self.assertIs(Timecode(0, "df").type, tcconv.Type.DF)

    def test_bind_is_all_or_nothing(self):
        """In a fresh interpreter, the extension loaded without the
        package: refused binds keep nothing, and a right one then works."""
        stage = os.path.dirname(os.path.dirname(tcconv.__file__))
        script = r"""
import sys, types
package = types.ModuleType("tcconv")
package.__path__ = [sys.argv[1] + "/tcconv"]
sys.modules["tcconv"] = package
from tcconv import _core
import importlib.util
found = importlib.util.spec_from_file_location(
    "tcconv._enums", sys.argv[1] + "/tcconv/_enums.py")
e = importlib.util.module_from_spec(found); found.loader.exec_module(e)
right = (e.Type, e.Flag, e.NoCountError, e.InvalidTimecodeError,
         e.BcdFlags, e.Fields)
for wrong in [(1,) + right[1:], right[:5] + (int,), right[:5]]:
    try:
        _core._bind(*wrong)
    except TypeError:
        pass
    else:
        raise SystemExit("a wrong bind was taken")
    try:
        _core.TimecodeBase(0, "df").type
    except RuntimeError:
        pass
    else:
        raise SystemExit("a refused bind kept a Type")
_core._bind(*right)
print(repr(_core.TimecodeBase(0, "df").type))
"""
        done = subprocess.run([sys.executable, "-c", script, stage],
                              capture_output=True, text=True, timeout=60)
        self.assertEqual(done.returncode, 0, done.stderr)
        self.assertEqual(done.stdout.strip(), "<Type.DF: 4>")

    def test_json_takes_only_its_documented_form(self):
        with self.assertRaisesRegex(TypeError, "label string"):
            Timecode.from_json('{"timecode": 5, "type": "df"}')
        with self.assertRaisesRegex(TypeError, "type name"):
            Timecode.from_json('{"timecode": "01:00:00;00", "type": 4}')
        for text in ("[" * 100000, "{", '{"timecode": "x", "type": "df"}'):
            with self.subTest(text=text[:10]):
                with self.assertRaises(ValueError):
                    Timecode.from_json(text)
        self.assertEqual(Timecode.from_json(json.dumps(V.to_json())), V)

    def test_text_is_no_column_of_counts(self):
        for text in (b"01:00:00;00", bytearray(b"01"), "0123"):
            with self.subTest(text=text):
                with self.assertRaisesRegex(TypeError, "sequence of ints"):
                    format_many(text, "df")


class ByteOrderTest(unittest.TestCase):
    """Buffers are read by their own format, byte order included, shape
    and strides: every thousandth count of a day in each integer form
    gives the labels of the same counts as a list."""

    def test_every_integer_form_and_order(self):
        counts = list(range(0, tcconv.maximum("df") + 1, 997))
        expected = format_many(counts, "df")
        kinds = [ctypes.c_int32, ctypes.c_uint32, ctypes.c_int64,
                 ctypes.c_uint64, ctypes.c_long, ctypes.c_ulong]
        for kind in kinds:
            for variant in (kind, kind.__ctype_be__, kind.__ctype_le__):
                with self.subTest(kind=variant.__name__,
                                  format=memoryview((variant * 1)()).format):
                    column = (variant * len(counts))(*counts)
                    self.assertEqual(format_many(column, "df"), expected)
        if numpy is not None:
            for dtype in (">u4", "<u4", ">i8", "<i8", ">u8"):
                with self.subTest(dtype=dtype):
                    column = numpy.array(counts, dtype=dtype)
                    self.assertEqual(format_many(column, "df"), expected)
                    self.assertEqual(format_many(column[::-3], "df"),
                                     expected[::-3])

    def test_small_items_and_refusals(self):
        self.assertEqual(format_many(array.array("B", [1, 255]), "df"),
                         ["00:00:00;01", "00:00:08;15"])
        self.assertEqual(
            format_many((ctypes.c_uint16.__ctype_be__ * 1)(258), "df"),
            ["00:00:08;18"])
        for column in (array.array("d", [1.0]), array.array("f", [1.0]),
                       memoryview(b"\0" * 8).cast("B", (2, 4))):
            with self.subTest(format=memoryview(column).format):
                with self.assertRaisesRegex(TypeError, "one column"):
                    format_many(column, "df")


class MutatorTest(unittest.TestCase):
    """Another thread changes the column while a call reads it: the call
    answers for the column as it read it, or refuses with a reason that
    fits the item it names; it never crashes or loses its error."""

    N = 600  # past the size from which the lock is given up
    ROUNDS = 150

    def race(self, call, mutate):
        stop = threading.Event()
        errors = []

        def mutator():
            while not stop.is_set():
                mutate()

        previous = sys.getswitchinterval()
        sys.setswitchinterval(1e-6)
        thread = threading.Thread(target=mutator)
        thread.start()
        try:
            for _ in range(self.ROUNDS):
                try:
                    call()
                except (InvalidTimecodeError, RuntimeError, TypeError) as err:
                    errors.append(err)
        finally:
            stop.set()
            thread.join()
            sys.setswitchinterval(previous)
        return errors

    def test_parse_many_while_the_list_shrinks_and_refills(self):
        good = tcconv.format_many(range(self.N - 1), "df")
        labels = good + ["00:01:00;00"]
        full = list(labels)

        def mutate():
            labels.clear()  # frees the list's array of items
            labels.extend(full)

        for duration in (False, True):
            for err in self.race(lambda: parse_many(labels, "df",
                                                    duration=duration),
                                 mutate):
                if isinstance(err, InvalidTimecodeError):
                    self.assertEqual(err.reason,
                                     tcconv.check_label(err.text, "df"))
                else:
                    self.assertRegex(str(err), "changed size")

    def test_parse_many_while_the_last_label_turns_good_and_bad(self):
        labels = tcconv.format_many(range(self.N), "df")
        good, bad = labels[-1], "00:01:00;00"
        flip = [False]

        def mutate():
            flip[0] = not flip[0]
            labels[-1] = bad if flip[0] else good

        for duration in (False, True):
            for err in self.race(lambda: parse_many(labels, "df",
                                                    duration=duration),
                                 mutate):
                self.assertIsInstance(err, InvalidTimecodeError)
                self.assertEqual(err.text, bad)
                self.assertEqual(err.index, self.N - 1)
                self.assertEqual(err.reason, tcconv.check_label(bad, "df"))

    def test_format_many_while_the_list_changes(self):
        counts = list(range(self.N))
        full = list(counts)

        class Swaps:
            def __index__(self):
                counts[-1] = Swaps()
                return 7

        def mutate():
            del counts[5:]
            counts.extend(full[5:])
            counts[self.N // 2] = Swaps()

        for duration in (False, True):
            for err in self.race(lambda: self.check_format(counts, duration),
                                 mutate):
                self.assertIsInstance(err, RuntimeError)
        gc.collect()

    def check_format(self, counts, duration=False):
        for label in format_many(counts, "df", duration=duration):
            self.assertRegex(label, r"^\d\d:\d\d:\d\d;\d\d$")

    def test_format_many_while_a_buffer_is_written(self):
        column = array.array("I", range(self.N))

        def mutate():
            for i in range(0, self.N, 50):
                column[i] = (column[i] + 1) % 1000

        for _ in self.race(lambda: format_many(column, "df"), mutate):
            self.fail("a buffer being written is still a column of counts")


if __name__ == "__main__":
    unittest.main()
