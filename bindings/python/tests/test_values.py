"""Timecode values: validation reasons, arithmetic, rates, binary forms."""

import gc
import pickle
import unittest
from decimal import Decimal
from fractions import Fraction

import tcconv
from tcconv import Duration, InvalidTimecodeError, Timecode, Type


class CheckTest(unittest.TestCase):
    # (text, type, options, reason); reasons worked out by hand from the
    # label rules, one per way a text can fail.
    REJECTED = [
        ("1:00:00;00", "df", {}, "not a full label: expected HH:MM:SS;FF"),
        ("01:00:00;0x", "df", {}, "not a full label: expected HH:MM:SS;FF"),
        ("0100000", "df", {"digits": True},
         "not a full label: expected HH:MM:SS;FF or HHMMSSFF"),
        ("01000000", "df", {}, "not a full label: expected HH:MM:SS;FF"),
        ("", "pal", {}, "not a full label: expected HH:MM:SS.FF"),
        ("01:00:00;00 ", "df", {}, "not a full label: expected HH:MM:SS;FF"),
        ("01;00:00;00", "df", {}, "expected ':' after the hours, got ';'"),
        ("01:00.00;00", "df", {}, "expected ':' after the minutes, got '.'"),
        ("01:00:00.00", "df", {}, "type mark '.' names pal, not df"),
        ("01:00:00;00", "ndf", {}, "type mark ';' names df, not ndf"),
        ("01:00:00/00", "df", {},
         "expected ';' or ':' before the frames of df, got '/'"),
        ("00:01:00:00", "df", {},
         "00:01:00:00 is skipped in df; the next label is 00:01:00:02"),
        ("01:00:00;00 D", "df5994b", {},
         "df5994b has no type letter to follow the label"),
        ("01:00:00;00 P", "df", {}, "type letter 'P' names pal, not df"),
        ("01:00:00;00 x", "df", {},
         "expected the type letter 'D' of df, got 'x'"),
        ("24:00:00;00", "df", {}, "hours 24 out of range 00-23 for df"),
        ("01:60:00;00", "df", {}, "minutes 60 out of range 00-59 for df"),
        ("01:00:60;00", "df", {}, "seconds 60 out of range 00-59 for df"),
        ("01:00:00;30", "df", {}, "frames 30 out of range 00-29 for df"),
        ("01:00:00^99", "hundredths", {"colons": True}, None),
        ("01:00:00.25", "pal", {}, "frames 25 out of range 00-24 for pal"),
        ("99:99:99;99", "df", {}, "hours 99 out of range 00-23 for df"),
        ("00:01:00;00", "df", {},
         "00:01:00;00 is skipped in df; the next label is 00:01:00;02"),
        ("00:01:00;01 D", "df", {},
         "00:01:00;01 D is skipped in df; the next label is 00:01:00;02 D"),
        ("00011:01", "df", {"digits": True},
         "not a full label: expected HH:MM:SS;FF or HHMMSSFF"),
        ("00010001", "df", {"digits": True},
         "00010001 is skipped in df; the next label is 00010002"),
        ("00:01:00:03", "df5994", {"colons": True},
         "00:01:00:03 is skipped in df5994; the next label is 00:01:00:04"),
        ("00:00:49+23", "df2398", {},
         "00:00:49+23 is skipped in df2398; the next label is 00:00:50+00"),
        ("01:00:00;00", "df5994b", {},
         "01:00:00;00 reads as count 215892, which is written 01:00:01;48"),
        ("00:00:00;00", "irig", {}, "irig has no frame count"),
    ]

    def test_reasons(self):
        for text, tctype, options, reason in self.REJECTED:
            with self.subTest(text=text, type=tctype, **options):
                self.assertEqual(
                    tcconv.check_label(text, tctype, **options), reason)
                self.assertEqual(tcconv.is_valid(text, tctype, **options),
                                 reason is None)
                if reason is None:
                    continue
                with self.assertRaises(InvalidTimecodeError) as caught:
                    Timecode.parse(text, tctype, **options)
                self.assertEqual(caught.exception.reason, reason)
                self.assertEqual(str(caught.exception), reason)
                self.assertEqual(caught.exception.text, text)
                self.assertIsInstance(caught.exception, ValueError)

    def test_accepted_forms(self):
        # (text, type, options, count)
        cases = [
            ("01:00:00;00", "df", {}, 107892),
            ("01:00:00;00 D", Type.DF, {}, 107892),
            ("01:00:00:00", 4, {"colons": True}, 107892),
            ("01000000", "df", {"digits": True}, 107892),
            ("01000000 D", "df", {"digits": True}, 107892),
            ("00:01:00;02", "df", {}, 1800),
            ("23:59:59;29", "df", {}, 2589407),
            ("01:00:00:00", "ndf", {"colons": True}, 108000),
            ("00:00:50+00", "df2398", {}, 1199),
            ("00:00:59;59", "df5994b", {}, 3599),
            ("23:59:59^99", "hundredths", {}, 8639999),
            (b"01:00:00.00", "pal", {}, 90000),
        ]
        for text, tctype, options, count in cases:
            with self.subTest(text=text, type=tctype, **options):
                self.assertIsNone(tcconv.check_label(text, tctype, **options))
                self.assertEqual(
                    Timecode.parse(text, tctype, **options).count, count)

    def test_non_ascii_never_reaches_the_reader(self):
        self.assertEqual(tcconv.check_label("01:00:00\u00e900", "df"),
                         "expected ';' or ':' before the frames of df, got '\u00e9'")
        self.assertEqual(tcconv.check_label("01:00:00;00 \u20ac", "df"),
                         "expected the type letter 'D' of df, got '\u20ac'")
        self.assertEqual(tcconv.check_label("01:00:00;0\u0663", "df"),
                         "not a full label: expected HH:MM:SS;FF")

    def test_lenient_parse_wraps_what_the_reader_reads(self):
        cases = [
            ("00:01:00;00", "df", 1798),
            ("01:61:00;00", "df", 217582),
            ("garbage", "df", 0),
            ("24:00:00;00", "df", 0),
            ("01:00:00;00", "df5994b", 215892),
        ]
        for text, tctype, count in cases:
            with self.subTest(text=text):
                self.assertEqual(
                    Timecode.parse(text, tctype, strict=False).count, count)
        with self.assertRaisesRegex(InvalidTimecodeError, "irig has no"):
            Timecode.parse("01:00:00.00", "irig", strict=False)


class TypeArgumentTest(unittest.TestCase):
    def test_every_spelling_names_the_same_type(self):
        for spelling in (Type.DF, 4, 4.0, 29.97, 29.970, "df", "29.970"):
            with self.subTest(spelling=spelling):
                t = Timecode(107892, spelling)
                self.assertIs(t.type, Type.DF)
                self.assertEqual(t, Timecode(107892, Type.DF))
                self.assertEqual(tcconv.rate(spelling), Fraction(30000, 1001))

    def test_bad_types(self):
        cases = [
            (Decimal(4), TypeError, "type must be"),
            (True, TypeError, "type must be"),
            (None, TypeError, "type must be"),
            (tcconv.Flag.FULL, ValueError, "^unknown type '131072'; expected"),
            (3, ValueError, "^unknown type '3'; expected"),
            (0x104, ValueError, "^unknown type '260'; expected"),
            ("dropframe", ValueError, "^unknown type 'dropframe'; expected"),
            ("irig", ValueError, "irig has no frame count"),
            (Type.IRIG, ValueError, "irig has no frame count"),
        ]
        for tctype, error, message in cases:
            with self.subTest(type=tctype):
                for call in (lambda: Timecode(0, tctype),
                             lambda: tcconv.rate(tctype),
                             lambda: Timecode(0, "df").convert(tctype)):
                    with self.assertRaisesRegex(error, message):
                        call()

    def test_counts(self):
        with self.assertRaisesRegex(
                ValueError, "^count 2589408 out of range 0-2589407 for df$"):
            Timecode(2589408, "df")
        with self.assertRaisesRegex(ValueError, "count -1 out of range"):
            Timecode(-1, "df")
        for bad in (1.0, True, None):
            with self.subTest(count=bad), self.assertRaises(TypeError):
                Timecode(bad, "df")
        # Text is a label, read strictly.
        with self.assertRaises(InvalidTimecodeError):
            Timecode("1", "df")


class ValueTest(unittest.TestCase):
    def test_formats(self):
        t = Timecode(107892, "df")
        self.assertEqual(str(t), "01:00:00;00")
        self.assertEqual(repr(t), "Timecode(107892, 'df')")
        self.assertEqual(t.format(suffix=True), "01:00:00;00 D")
        self.assertEqual(t.format(colons=True), "01:00:00:00")
        self.assertEqual(t.format(digits=True), "01000000")
        self.assertEqual(t.format(short=True), "1:00:00;00")
        self.assertEqual(Timecode(4, "ndf").format(short=True, digits=True),
                         "4")

    def test_value_is_immutable_and_hashable(self):
        t = Timecode(5, "df")
        with self.assertRaises(AttributeError):
            t.count = 6  # type: ignore[misc]
        self.assertEqual({t, Timecode(5, 4), Timecode(5, "ndf")},
                         {Timecode(5, "df"), Timecode(5, "ndf")})
        self.assertEqual(pickle.loads(pickle.dumps(t)), t)
        self.assertEqual(eval(repr(t), {"Timecode": Timecode}), t)

    def test_arithmetic_wraps_into_the_day(self):
        df = lambda n: Timecode(n, "df")  # noqa: E731
        cases = [
            (str(Timecode.parse("00:09:59;29", "df") + 1), "00:10:00;00"),
            (str(df(0) - 1), "23:59:59;29"),
            (str(df(2589407) + 1), "00:00:00;00"),
            (str(df(0) + (-2589408 * 3 - 1)), "23:59:59;29"),
            (str(1 + df(0)), "00:00:00;01"),
            (str(df(10) + df(5)), "00:00:00;15"),
            (df(10) - df(5), 5),
            (df(5) - df(10), -5),
            (Timecode.parse("01:00:02;10", "df")
             - Timecode.parse("00:59:58;00", "df"), 130),
        ]
        for got, expected in cases:
            with self.subTest(expected=expected):
                self.assertEqual(got, expected)

    def test_types_do_not_mix(self):
        df, pal = Timecode(1, "df"), Timecode(1, "pal")
        message = "^expected a value of df, got one of pal$"
        for op in (lambda: df - pal, lambda: df + pal, lambda: df < pal,
                   lambda: df >= pal):
            with self.assertRaisesRegex(TypeError, message):
                op()
        self.assertNotEqual(df, pal)
        self.assertNotEqual(df, 1)
        for op in (lambda: df + 1.0, lambda: df + True, lambda: "1" - df,
                   lambda: 5 - df, lambda: df < 2):
            with self.assertRaises(TypeError):
                op()

    def test_ordering_within_a_type(self):
        a, b = Timecode(1, "df"), Timecode(2, "df")
        self.assertTrue(a < b <= b and b > a >= a)
        self.assertEqual(sorted([b, a]), [a, b])

    def test_seconds(self):
        self.assertEqual(Timecode(90000, "pal").seconds, 3600)
        self.assertEqual(Timecode(107892, "df").seconds,
                         Fraction(107892 * 1001, 30000))
        self.assertEqual(Timecode(1, "df2398").seconds, Fraction(1001, 24000))


class DerivedClassTest(unittest.TestCase):
    """A call of the class itself is read on a path of its own, and its
    class methods are bound once; a derived class takes the general ones."""

    # (class, args, kwargs): calls read and refused every way.
    CALLS = [
        (Timecode, ("01:00:00;00", "df"), {}),
        (Timecode, (107892, Type.DF), {}),
        (Timecode, (b"10:00;00", 4), {"short": True}),
        (Timecode, (), {"count": 5, "type": "pal"}),
        (Timecode, (5,), {"type": 25}),
        (Timecode, (5, "pal"), {"short": True}),
        (Timecode, ("00:01:00;00", "df"), {}),
        (Timecode, ("01:00:00:00", "irig"), {}),
        (Timecode, (5, "irig"), {}),
        (Timecode, (5,), {}),
        (Timecode, (5, "df", 1), {}),
        (Timecode, (5, "df"), {"colour": True}),
        (Timecode, (5, "df"), {"type": "df"}),
        (Timecode, (True, "df"), {}),
        (Timecode, (5, 48), {}),
        (Timecode, (5, 4.0), {}),
        (Timecode, (5, "xx"), {}),
        (Duration, ("-00:00:10;00", "df"), {}),
        (Duration, (), {"frames": -300, "type": Type.DF}),
        (Duration, (1.5, "df"), {}),
        (Duration, (5, "df", 1), {}),
    ]

    @staticmethod
    def outcome(cls, args, kwargs):
        try:
            value = cls(*args, **kwargs)
        except Exception as e:  # noqa: BLE001 - the refusal is compared
            return type(e), str(e)
        return isinstance(value, cls), repr(value)

    def test_a_derived_class_reads_every_call_as_the_class_does(self):
        for cls, args, kwargs in self.CALLS:
            derived = type("Derived", (cls,), {})
            with self.subTest(cls=cls.__name__, args=args, kwargs=kwargs):
                self.assertEqual(self.outcome(derived, args, kwargs),
                                 self.outcome(cls, args, kwargs))

    def test_derived_values_keep_their_class(self):
        class Derived(Timecode):
            __slots__ = ()

        t = Derived.parse("01:00:00;00", "df")
        made = [t, t + 1, 1 + t, t - 1, t + "00:00:01;00", t.convert("pal"),
                Derived.from_bytes(bytes(4), "df"),
                Derived.from_json(t.to_json()), Derived(5, "df"),
                Derived.from_seconds(1, "df"), t.parse("00:00:01;00", "df")]
        for value in made:
            self.assertIs(type(value), Derived)
        self.assertEqual(t, Timecode(107892, "df"))
        self.assertEqual(hash(t), hash(Timecode(107892, "df")))
        self.assertEqual(repr(t), "Timecode(107892, 'df')")
        self.assertIs(type(Timecode.parse("01:00:00;00", "df")), Timecode)
        self.assertIs(Timecode.parse, Timecode.parse)
        with self.assertRaises(TypeError):
            Timecode.__dict__["parse"].__get__(None, int)

    def test_values_hold_no_references_to_collect(self):
        for value in (Timecode(0, "df"), Duration(0, "df"),
                      tcconv.TimeRange.between("01:00:00:00", "01:00:01:00",
                                               "pal")):
            self.assertFalse(gc.is_tracked(value))
        with self.assertRaises(TypeError):
            Timecode.parse = None


class ConvertTest(unittest.TestCase):
    def test_anchors(self):
        pal = Timecode.parse("01:00:00.00", "pal")
        self.assertEqual(pal.count, 90000)
        self.assertEqual(pal.convert("df"), Timecode(107892, "df"))
        df = Timecode(107892, "df")
        self.assertEqual(str(df.convert("pal")), "01:00:00.00")
        self.assertEqual(str(df.convert("pal", "down")), "00:59:59.24")
        self.assertEqual(str(df.convert("pal", "up")), "01:00:00.00")
        self.assertEqual(Timecode(123456, "ndf").convert("df").count, 123456)

    def test_rounding_halves_and_wrap(self):
        # 1 frame of pal50 is half a pal frame: halves go up.
        self.assertEqual(Timecode(1, "pal50").convert("pal").count, 1)
        self.assertEqual(Timecode(1, "pal50").convert("pal", "down").count, 0)
        self.assertEqual(Timecode(3, "pal50").convert("pal").count, 2)
        # The last pal frame lies past the end of the df day.
        last = Timecode(2159999, "pal").convert("df")
        self.assertEqual(last.count, (2159999 * 30000 * 2 + 25025)
                         // (2 * 25025) % 2589408)

    def test_given_rates(self):
        ndf = Timecode(108000, "ndf")
        self.assertEqual(ndf.convert("pal", rate=30).count, 90000)
        self.assertEqual(ndf.convert("pal", rate="30").count, 90000)
        self.assertEqual(ndf.convert("pal", rate="30000/1001").count, 90090)
        self.assertEqual(ndf.convert("pal", rate=Fraction(30)).count, 90000)
        self.assertEqual(ndf.convert("ndf", to_rate="60/2").count, 108108)
        # A decimal stands for the 1001-based rate within 0.01 of it.
        self.assertEqual(ndf.convert("pal", rate=29.97).count, 90090)
        self.assertEqual(ndf.convert("pal", rate="29.97").count, 90090)
        self.assertEqual(ndf.convert("pal", rate=30.0).count, 90000)
        cases = [
            ({"rate": -30}, ValueError, "^rate '-30' is not positive$"),
            ({"rate": Fraction(-1, 2)}, ValueError,
             "^rate '-1/2' is not positive$"),
            ({"rate": 2**63}, ValueError, "^rate '9223372036854775808' does "
             "not fit"),
            ({"to_rate": [30]}, TypeError, "rate must be"),
            ({"rate": True}, TypeError, "rate must be"),
            ({"rounding": "nearest-even"}, ValueError, "rounding"),
            ({"rounding": None}, TypeError, "rounding"),
        ]
        for kwargs, error, message in cases:
            with self.subTest(**kwargs), \
                    self.assertRaisesRegex(error, message):
                ndf.convert("pal", **kwargs)


class BinaryFormTest(unittest.TestCase):
    def test_bcd_flags_come_back_and_input_stays(self):
        t = Timecode(107892, "df")
        data = bytearray(t.to_bcd(drop=True, color=True))
        self.assertEqual(bytes(data), b"\xc1\x00\x00\x00")
        self.assertEqual(t.to_bcd(), b"\x01\x00\x00\x00")
        for flags in ((False, False), (True, False), (False, True)):
            got = Timecode.from_bcd(t.to_bcd(*flags), "df")
            self.assertEqual(got, (t, tcconv.BcdFlags(*flags)))
        got, flags = Timecode.from_bcd(data, "df")
        self.assertEqual((got, flags.drop, flags.color), (t, True, True))
        self.assertEqual(data, bytearray(b"\xc1\x00\x00\x00"))

    def test_strict_binary_reasons(self):
        cases = [
            (lambda: Timecode.from_bcd(b"\x01\x61\x00\x00", "df"),
             "BCD bytes 01 61 00 00 read as count 217582, which is written "
             "02 00 59 28"),
            (lambda: Timecode.from_bcd(b"\x00\x01\x00\x00", "df"),
             "BCD bytes 00 01 00 00 read as count 1798, which is written "
             "00 00 59 28"),
            (lambda: Timecode.from_bytes(b"\x01\x3d\x00\x00", "df"),
             "bytes 01 3D 00 00 read as count 1, which is written "
             "00 00 00 01"),
            # Hours 24 read as the count one past the day.
            (lambda: Timecode.from_packed(0x00C00000, "df"),
             "packed word 0x00C00000 read as count 2589408, which is "
             "written 0x01C01000"),
        ]
        for call, reason in cases:
            with self.subTest(reason=reason):
                with self.assertRaises(InvalidTimecodeError) as caught:
                    call()
                self.assertEqual(caught.exception.reason, reason)

    def test_lenient_binary_wraps(self):
        self.assertEqual(
            Timecode.from_bcd(b"\x00\x01\x00\x00", "df", strict=False)[0],
            Timecode(1798, "df"))
        self.assertEqual(
            Timecode.from_packed(0x00C00000, "df", strict=False).count, 0)

    def test_packed_ignores_marker_and_high_bits(self):
        t = Timecode(111694, "ndf")
        self.assertEqual(Timecode.from_packed(t.to_packed() | 0xFF001000,
                                              "ndf"), t)
        self.assertEqual(Timecode.from_bytes(t.to_bytes(), "ndf"), t)

    def test_binary_kinds(self):
        with self.assertRaisesRegex(TypeError, "BCD form must be bytes"):
            Timecode.from_bcd("\x01\x00\x00\x00", "df")
        with self.assertRaisesRegex(ValueError, "exactly 4 bytes"):
            Timecode.from_bytes(b"\x01", "df")
        with self.assertRaisesRegex(ValueError, "packed word -1"):
            Timecode.from_packed(-1, "df")


if __name__ == "__main__":
    unittest.main()
