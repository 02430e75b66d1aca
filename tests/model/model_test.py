"""Compares the built tcconv library with the Python reference model.

The library is loaded from the path in TCCONV_LIBRARY.  Inputs are drawn
with fixed seeds; TCCONV_MODEL_SCALE multiplies the number of cases (the
default, 1, makes about 200 000 library calls).  Every output byte is
compared, in buffers prefilled with 0xAA so that the extent of each write
is compared as well.
"""

import ctypes
import os
import random
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import reference as ref  # noqa: E402

SCALE = max(1, int(os.environ.get("TCCONV_MODEL_SCALE", "1")))
MAX_REPORTED = 12
FILL = 0xAA


def _load_library():
    path = os.environ.get("TCCONV_LIBRARY")
    if not path:
        return None
    lib = ctypes.CDLL(path)
    i32, u32, vp = ctypes.c_int32, ctypes.c_uint32, ctypes.c_void_p
    u32p = ctypes.POINTER(ctypes.c_uint32)
    signatures = {
        "tc2Maximum": (i32, [u32]),
        "tc2Range": (i32, [i32, u32]),
        "tctype2String": (i32, [u32, vp]),
        "tc2String": (i32, [u32, u32, vp]),
        "tc2Frame": (i32, [vp, u32, u32p]),
        "tc2AddColons": (i32, [vp, vp, u32]),
        "ub2String": (i32, [u32, u32, vp]),
        "ub2Value": (u32, [vp, u32, u32p]),
    }
    for name, (restype, argtypes) in signatures.items():
        function = getattr(lib, name)
        function.restype = restype
        function.argtypes = argtypes
    return lib


LIB = _load_library()

# ---------------------------------------------------------------------------
# Input generators.

CODES = (0,) + ref.NAMED_TYPES
SELECTORS = tuple(range(0, 0x1000, 0x100))
TEXT_SELECTORS = tuple(s for s in SELECTORS
                       if s not in (ref.FMT_BCD, ref.FMT_BYTES,
                                    ref.FMT_PACKED))


def random_code(rng):
    """Mostly the named codes and 0, otherwise any code 0-255."""
    if rng.random() < 0.7:
        return rng.choice(CODES)
    return rng.randrange(256)


def random_type(rng, selectors=SELECTORS):
    """A type word with every bit from 12 up drawn, dense or sparse."""
    high = rng.getrandbits(32)
    if rng.random() < 0.5:
        high &= rng.getrandbits(32)
    return ((high & 0xFFFFF000) | rng.choice(selectors)
            | random_code(rng))


def _edges(code):
    """Counts at which the behaviour of the count writer changes."""
    day_last = {1: 2073599, 2: 2591999, 4: 2589407, 8: 2159999,
                16: 4319999, 32: 5178815, 34: 5178815, 64: 5183999,
                68: 8639999, 128: 2073599, 132: 2073599}.get(code, 2589407)
    extended = {1: (8553600, 8639999), 2: (10692000, 10799999),
                4: (10681308, 10789199), 8: (8910000, 8999999),
                16: (17820000, 17999999), 32: (21362616, 21578399),
                34: (21362616, 21578399), 64: (21384000, 21599999),
                68: (35640000, 35999999), 128: (8553600, 8639999),
                132: (8553600, 8639999)}.get(code, ())
    centres = [0, day_last, day_last + 1, 2 * day_last, 2 * day_last + 1,
               2 * day_last + 2, ref.OVERFLOW_LIMIT,
               2 * ref.OVERFLOW_LIMIT, 1 << 31, (1 << 32) - 1]
    centres += list(extended) + [2 * v for v in extended]
    return centres


_EDGES = {code: _edges(code) for code in range(256)}


def random_count(rng, tctype):
    code = tctype & 0xFF
    pick = rng.random()
    if code == ref.IRIG and pick < 0.5:
        millis = rng.choice((0, 9, 10, 999, 1000, 1009, 1599, 2559, 2560,
                             16380, 16383, rng.randrange(16384)))
        return ((rng.randrange(64) << 26) | (rng.randrange(64) << 20)
                | (rng.randrange(64) << 14) | millis)
    if pick < 0.4:
        return (rng.choice(_EDGES[code]) + rng.randint(-2, 2)) & ref.MASK32
    if pick < 0.6:
        # Minute, ten-minute and hour edges of the drop-frame labelling,
        # and the label skip of 23.98 drop frame.
        if code in (ref.DF_720P, ref.DF_720P_B):
            hour, ten, minute = 215784, 35964, 3596
        else:
            hour, ten, minute = 107892, 17982, 1798
        if code == ref.FILM_2398_DF and rng.random() < 0.7:
            base = rng.randrange(1800) * rng.choice((1199, 1200))
        else:
            base = (rng.randrange(100) * hour + rng.randrange(6) * ten
                    + rng.randrange(10) * minute)
        count = base + rng.randint(-3, 4)
        if rng.random() < 0.3:
            count *= 2
        return count & ref.MASK32
    if pick < 0.8:
        return rng.randrange(25000000)
    return rng.getrandbits(32)


# Character classes of random texts, with their weights.
TEXT_CLASSES = (
    (40, b"0123456789"),
    (15, b":;.-+_^/,!~"),
    (15, b"+t-F.Pp;DdNn_f"),
    (10, bytes(range(0x41, 0x5B)) + bytes(range(0x61, 0x7B))),
    (5, b" "),
    (10, bytes(range(0x7F, 0x100))),
    (5, b"\x00\x01\x09\x1f"),
)
TEXT_WEIGHTS = [weight for weight, _ in TEXT_CLASSES]


def random_text(rng):
    kind = rng.random()
    if kind < 0.5:
        length = rng.randrange(21)
        classes = rng.choices(TEXT_CLASSES, TEXT_WEIGHTS, k=length)
        return bytes(rng.choice(chars) for _, chars in classes)
    if kind < 0.8:
        # Text as the count writer produces it, possibly of another type.
        buf = bytearray(16)
        tctype = random_type(rng, TEXT_SELECTORS)
        ref.tc2_string(random_count(rng, tctype), tctype, buf)
        return bytes(buf).split(b"\0", 1)[0]
    # Millisecond forms and other nine-digit texts.
    digits = "%02d%02d%02d%03d" % (rng.randrange(100), rng.randrange(100),
                                   rng.randrange(100), rng.randrange(1000))
    seps = [rng.choice(":;.-+_^tDdFPpNnf") for _ in range(3)]
    text = (digits[0:2] + seps[0] + digits[2:4] + seps[1] + digits[4:6]
            + seps[2] + digits[6:9])
    if rng.random() < 0.2:
        text = text.replace(":", "")
    return text.encode()


def random_byte_form(rng):
    choices = (0, 1, 9, 10, 59, 60, 61, 99, 0x7F, 0x80, 0x81, 0xF6, 0xFF)
    return bytes(rng.randrange(61) if rng.random() < 0.6
                 else rng.choice(choices) if rng.random() < 0.6
                 else rng.randrange(256) for _ in range(4))


def random_bcd_form(rng):
    if rng.random() < 0.5:
        return bytes(rng.getrandbits(8) for _ in range(4))
    data = bytearray(ref._bcd_byte(rng.randrange(100)) for _ in range(4))
    data[rng.randrange(4)] |= rng.choice((0, 0x40, 0x80, 0xC0))
    return bytes(data)


def random_packed_form(rng):
    if rng.random() < 0.5:
        return rng.getrandbits(32).to_bytes(4, "little")
    buf = bytearray(rng.getrandbits(32).to_bytes(4, "little"))
    tctype = random_type(rng) & ~0xF00 | ref.FMT_PACKED
    ref.tc2_string(random_count(rng, tctype), tctype, buf)
    return bytes(buf)


# ---------------------------------------------------------------------------
# Comparison helpers.

def _hex(data):
    return " ".join("%02X" % b for b in data)


class Mismatches:
    """Collects disagreements between library and model."""

    def __init__(self):
        self.count = 0
        self.cases = 0
        self.lines = []

    def check(self, what, library, model):
        self.cases += 1
        if library != model:
            self.count += 1
            if len(self.lines) < MAX_REPORTED:
                self.lines.append("%s\n    library %s\n    model   %s"
                                  % (what, library, model))

    def assert_none(self, test):
        if self.count:
            test.fail("%d of %d cases differ:\n%s"
                      % (self.count, self.cases, "\n".join(self.lines)))


def lib_tc2_string(count, tctype, prefill):
    buf = ctypes.create_string_buffer(bytes(prefill), len(prefill))
    result = LIB.tc2String(count, tctype, buf)
    return result, buf.raw


def model_tc2_string(count, tctype, prefill):
    buf = bytearray(prefill)
    result = ref.tc2_string(count, tctype, buf)
    return result, bytes(buf)


def lib_tc2_frame(data, tctype, size):
    buf = ctypes.create_string_buffer(data, size)
    out = ctypes.c_uint32(0x5A5A5A5A)
    result = LIB.tc2Frame(buf, tctype, ctypes.byref(out))
    return result, out.value, buf.raw


def model_tc2_frame(data, tctype, size):
    buf = bytearray(data) + bytearray(size - len(data))
    out = [0x5A5A5A5A]
    result = ref.tc2_frame(buf, tctype, out)
    return result, out[0], bytes(buf)


@unittest.skipIf(LIB is None, "TCCONV_LIBRARY is not set")
class CountToTimecodeTest(unittest.TestCase):

    def _compare(self, rng, cases, selectors):
        found = Mismatches()
        for _ in range(cases):
            tctype = random_type(rng, selectors)
            count = random_count(rng, tctype)
            prefill = bytearray([FILL] * 16)
            if tctype & 0xF00 == ref.FMT_PACKED:
                prefill[0:4] = rng.getrandbits(32).to_bytes(4, "little")
            found.check("tc2String(%d, 0x%08X) into %s"
                        % (count, tctype, _hex(prefill[0:4])),
                        lib_tc2_string(count, tctype, prefill),
                        model_tc2_string(count, tctype, prefill))
        found.assert_none(self)

    def test_text_form(self):
        self._compare(random.Random(101), 60000 * SCALE, TEXT_SELECTORS)

    def test_binary_forms(self):
        self._compare(random.Random(102), 30000 * SCALE,
                      (ref.FMT_BCD, ref.FMT_BYTES, ref.FMT_PACKED))

    def test_day_written_and_read_back(self):
        # Counts across one day of each counted type, at a stride that the
        # scale shortens to 1 (every count) from a scale of 1499 on.  Each
        # text is compared with the model, and a count below one day must
        # read back to itself.
        stride = max(1, 1499 // SCALE)
        found = Mismatches()
        for code in (0, 1, 2, 4, 8, 16, 32, 34, 64, 68, 128, 132):
            tctype = code | ref.SEPARATORS | ref.FULL | ref.FMT_TEXT
            last = ref.tc2_maximum(code)
            counts = list(range(0, last - 2, stride))
            counts += list(range(last - 2, last + 3))
            for count in counts:
                library = lib_tc2_string(count, tctype, bytes(16))[1]
                found.check("tc2String(%d, 0x%08X)" % (count, tctype),
                            library,
                            model_tc2_string(count, tctype, bytes(16))[1])
                text = library.split(b"\0", 1)[0]
                back = lib_tc2_frame(text, tctype, 16)[0]
                if count <= last and code != ref.DF_720P_B:
                    found.check("tc2Frame(%s, 0x%08X)" % (text, tctype),
                                back, count)
                else:
                    found.check("tc2Frame(%s, 0x%08X)" % (text, tctype),
                                back, model_tc2_frame(text, tctype, 16)[0])
        found.assert_none(self)


@unittest.skipIf(LIB is None, "TCCONV_LIBRARY is not set")
class TimecodeToCountTest(unittest.TestCase):

    def _compare(self, rng, cases, selectors, make_input, size):
        found = Mismatches()
        for _ in range(cases):
            tctype = random_type(rng, selectors)
            data = make_input(rng)
            found.check("tc2Frame(%s [%s], 0x%08X)"
                        % (data[:20], _hex(data[:20]), tctype),
                        lib_tc2_frame(data, tctype, size),
                        model_tc2_frame(data, tctype, size))
        found.assert_none(self)

    def test_text_form(self):
        self._compare(random.Random(201), 40000 * SCALE, TEXT_SELECTORS,
                      random_text, 24)

    def test_bcd_form_and_write_back(self):
        # Four bytes more than the form, so a write past it would show.
        self._compare(random.Random(202), 10000 * SCALE, (ref.FMT_BCD,),
                      random_bcd_form, 8)

    def test_byte_form(self):
        self._compare(random.Random(203), 10000 * SCALE, (ref.FMT_BYTES,),
                      random_byte_form, 8)

    def test_packed_form(self):
        self._compare(random.Random(204), 10000 * SCALE, (ref.FMT_PACKED,),
                      random_packed_form, 8)

    def test_null_timecode(self):
        rng = random.Random(205)
        found = Mismatches()
        for _ in range(200):
            tctype = random_type(rng)
            out = ctypes.c_uint32(0x5A5A5A5A)
            library = LIB.tc2Frame(None, tctype, ctypes.byref(out))
            model_out = [0x5A5A5A5A]
            model = ref.tc2_frame(None, tctype, model_out)
            found.check("tc2Frame(NULL, 0x%08X)" % tctype,
                        (library, out.value), (model, model_out[0]))
        found.assert_none(self)


@unittest.skipIf(LIB is None, "TCCONV_LIBRARY is not set")
class TypeQueryTest(unittest.TestCase):

    def test_maximum_of_every_code(self):
        rng = random.Random(301)
        found = Mismatches()
        for code in range(256):
            for _ in range(8):
                tctype = (rng.getrandbits(32) & ~0xFF) | code
                for word in (tctype, tctype & ~ref.FIELDS,
                             tctype | ref.FIELDS):
                    found.check("tc2Maximum(0x%08X)" % word,
                                LIB.tc2Maximum(word), ref.tc2_maximum(word))
        found.assert_none(self)

    def test_range_over_the_signed_counts(self):
        rng = random.Random(302)
        found = Mismatches()
        for _ in range(20000 * SCALE):
            tctype = random_type(rng)
            day = ref.tc2_maximum(tctype) + 1
            pick = rng.random()
            if pick < 0.5:
                count = (rng.choice((0, day, 2 * day, -day, -2 * day))
                         + rng.randint(-2, 2))
            elif pick < 0.6:
                count = rng.choice((-(1 << 31), -(1 << 31) + 1,
                                    (1 << 31) - 1, (1 << 31) - 2))
            else:
                count = rng.randint(-(1 << 31), (1 << 31) - 1)
            found.check("tc2Range(%d, 0x%08X)" % (count, tctype),
                        LIB.tc2Range(count, tctype),
                        ref.tc2_range(count, tctype))
        found.assert_none(self)

    def test_names_leave_the_rest_of_the_buffer(self):
        rng = random.Random(303)
        found = Mismatches()
        words = list(range(256))
        for subtype in range(16):
            for _ in range(4):
                other = rng.getrandbits(32) & 0xF0FFFF00
                words.append(ref.IRIG | (subtype << 24) | other)
        words += [rng.getrandbits(32) for _ in range(2000)]
        for word in words:
            buf = ctypes.create_string_buffer(bytes([FILL] * 24), 24)
            library = LIB.tctype2String(word, buf)
            model_buf = bytearray([FILL] * 24)
            model = ref.tctype2_string(word, model_buf)
            found.check("tctype2String(0x%08X)" % word,
                        (library, buf.raw), (model, bytes(model_buf)))
        found.assert_none(self)


@unittest.skipIf(LIB is None, "TCCONV_LIBRARY is not set")
class TextHelperTest(unittest.TestCase):

    def test_add_colons(self):
        rng = random.Random(401)
        found = Mismatches()
        alphabet = b"0123456789" * 6 + bytes(range(1, 256))
        for index in range(10000 * SCALE):
            tctype = random_type(rng)
            if rng.random() < 0.5:
                tctype ^= ref.FULL
            if index == 0:
                digits = None
            else:
                digits = bytes(rng.choice(alphabet)
                               for _ in range(rng.randrange(26)))
            buf = ctypes.create_string_buffer(bytes([FILL] * 48), 48)
            library = LIB.tc2AddColons(
                buf, None if digits is None else digits + b"\0", tctype)
            model_buf = bytearray([FILL] * 48)
            model = ref.tc2_add_colons(model_buf, digits, tctype)
            found.check("tc2AddColons(%r, 0x%08X)" % (digits, tctype),
                        (library, buf.raw), (model, bytes(model_buf)))
        found.assert_none(self)

    def test_user_bits_to_text(self):
        rng = random.Random(402)
        found = Mismatches()
        for _ in range(5000 * SCALE):
            value, tctype = rng.getrandbits(32), rng.getrandbits(32)
            buf = ctypes.create_string_buffer(bytes([FILL] * 12), 12)
            library = LIB.ub2String(value, tctype, buf)
            model_buf = bytearray([FILL] * 12)
            model = ref.ub2_string(value, tctype, model_buf)
            found.check("ub2String(0x%08X)" % value,
                        (library, buf.raw), (model, bytes(model_buf)))
        found.assert_none(self)

    def test_user_bits_from_text(self):
        rng = random.Random(403)
        found = Mismatches()
        alphabet = (b"0123456789abcdefABCDEF" * 4 + b"xXgGz :-"
                    + bytes(range(0x7F, 0x100)))
        for index in range(10000 * SCALE):
            if index == 0:
                text = None
            elif rng.random() < 0.2:
                buf = ctypes.create_string_buffer(9)
                LIB.ub2String(rng.getrandbits(32), 0, buf)
                text = buf.value
            else:
                text = (rng.choice((b"", b"", b"0x", b"0X", b"0", b"x",
                                    b"00x", b"0x0x"))
                        + bytes(rng.choice(alphabet)
                                for _ in range(rng.randrange(13))))
            out = ctypes.c_uint32(0x5A5A5A5A)
            library = LIB.ub2Value(text, rng.getrandbits(32),
                                   ctypes.byref(out))
            model_out = [0x5A5A5A5A]
            model = ref.ub2_value(text, 0, model_out)
            found.check("ub2Value(%r)" % text,
                        (library, out.value), (model, model_out[0]))
        found.assert_none(self)


@unittest.skipIf(LIB is None, "TCCONV_LIBRARY is not set")
class NullOutputTest(unittest.TestCase):
    """A NULL output is never written; the result is still returned."""

    def test_results_without_an_output(self):
        text = ctypes.create_string_buffer(b"01:00:00;00")
        self.assertEqual(LIB.tc2Frame(text, 0, None),
                         ref.tc2_frame(bytearray(b"01:00:00;00"), 0, None))
        self.assertEqual(LIB.tc2Frame(text, ref.IRIG, None), -1)
        self.assertEqual(LIB.ub2Value(b"0x12ab", 0, None),
                         ref.ub2_value(b"0x12ab", 0, None))
        for word in (ref.NDF | ref.FMT_PACKED | ref.PACKED_MERGE,
                     ref.DF | ref.FULL | ref.SEPARATORS):
            self.assertEqual(LIB.tc2String(111694, word, None), 0)
        self.assertEqual(LIB.tctype2String(ref.IRIG, None), 0)
        self.assertEqual(LIB.ub2String(1, 0, None), 0)
        self.assertEqual(LIB.tc2AddColons(None, b"0102", ref.FULL), 0)


class AnchorTest(unittest.TestCase):
    """Known results that pin the model itself, checked on both sides."""

    SF = ref.SEPARATORS | ref.FULL
    TEXTS = (
        (107892, ref.DF | SF, b"01:00:00;00"),
        (107892, ref.DF | ref.SEPARATORS | ref.SUFFIX, b"1:00:00;00 D"),
        (107892, ref.DF | ref.SEPARATORS | ref.REVERSE, b"1"),
        (107894, ref.DF | ref.SEPARATORS | ref.REVERSE, b"2:00:00;01"),
        (1800, ref.DF | SF, b"00:01:00;02"),
        (3600, ref.DF_720P | SF, b"00:01:00;04"),
        (2589408, 0 | SF, b"23:58:33:18"),
        (2592000, 0 | SF, b"23:58:33:17"),
        (215892, ref.DF_720P_B | SF, b"01:00:01;48"),
        (2073599, ref.FILM_2398_DF | SF, b"24:01:12+00"),
        (2073600, ref.FILM_2398_DF | SF, b"24:01:12+01"),
        (1199, ref.FILM_2398_DF | SF, b"00:00:50+00"),
        (8553599, ref.FILM_2398_DF | SF | ref.EXTENDED, b"99:04:57+04"),
        (8553600, ref.FILM_2398_DF | SF | ref.EXTENDED | ref.FIELDS,
         b"49:59:59+23"),
        (5184000, ref.NDF | SF | ref.FIELDS, b"23:59:59:29"),
        (4320001, ref.PAL_720P | SF | ref.FIELDS, b"11:59:59.49"),
        (10789199, ref.PAL_720P | SF | ref.EXTENDED, b"59:56:23.49"),
        (10789199, ref.HUNDREDTHS | SF | ref.EXTENDED, b"29:58:11^99"),
        (4294967295, 0 | SF | ref.EXTENDED, b"99:59:59:29"),
        (10789200, ref.NDF_720P | SF | ref.EXTENDED | ref.FRAME_PAIRS,
         b"99:59:59:29"),
        (5178817, ref.DF_720P | SF | ref.FIELDS | ref.FRAME_PAIRS,
         b"11:59:59;29"),
        (1606321127, ref.IRIG | SF | ref.SUFFIX, b"23:59:58.99 I"),
        (1606321127, ref.IRIG | (1 << 24) | ref.SUFFIX, b"23595800 I"),
        (153, ref.DF | ref.SEPARATORS | ref.COLONS, b"5:03"),
    )
    BINARY = (
        (111694, ref.DF | ref.FMT_BCD | ref.BCD_DROP_BIT
         | ref.BCD_COLOR_BIT | ref.REVERSE, "E6 06 02 01"),
        (111694, ref.HUNDREDTHS | ref.FMT_BYTES, "00 12 24 5E"),
        (111694, ref.DF | ref.FMT_PACKED | ref.PACKED_SHIFTED,
         "00 CD 28 84"),
        (841891836, ref.IRIG | (5 << 24) | ref.FMT_PACKED, "66 5E 64 00"),
        (4427969, ref.NDF | ref.EXTENDED | ref.FMT_PACKED, "9D 7E 47 01"),
    )
    FRAMES = (
        (b"000001.D01", 0, 31),
        (b"000001D.01", 0, 26),
        (b"1:00:00.5", 0, 18005),
        (b"00:00:01.500", 0, 37),
        (b"00:00:01.500", ref.NDF, 45),
        (b"00:00:01:990", ref.NDF, 60),
        (b"00:00:01;500", ref.NDF_720P, 89),
        (b"01:00:00+500", ref.FILM_2398_DF, 86339),
        (b"0001\xc301", ref.NDF, 1),
        (b"0001\x7f01", ref.NDF, 31),
        (b":" * 14 + b"5", ref.NDF, 5),
        (b":" * 15 + b"5", ref.NDF, 0),
        (b"1:00", ref.NDF | ref.REVERSE, 1800),
        (b"23:59:59;59", ref.DF_720P_B, 5181407),
        (b"\xc1\x82\x83\xc4", ref.PAL_720P | ref.FRAME_PAIRS
         | ref.REVERSE | ref.FMT_BCD, 7929102),
        (b"\x01\x02\x03\xff", ref.NDF | ref.FMT_BYTES, 111825),
        (b"\xff\x00\x00\x00", ref.NDF | ref.FMT_BYTES, 17820000),
        (b"\x01\x02\x03\x3d", ref.NDF | ref.FMT_BYTES | ref.REVERSE, 327630),
        (b"\xc4\x50\x08\x00", ref.FMT_PACKED, -1),
        (b"\xff\xff\xff\xff", ref.NDF | ref.FMT_PACKED
         | ref.PACKED_SHIFTED, 3463353),
    )

    def _sides(self):
        sides = [("model", model_tc2_string, model_tc2_frame)]
        if LIB is not None:
            sides.append(("library", lib_tc2_string, lib_tc2_frame))
        return sides

    def test_counts_written(self):
        for side, write, _ in self._sides():
            for count, tctype, text in self.TEXTS:
                with self.subTest(side=side, count=count,
                                  tctype="0x%08X" % tctype):
                    _, raw = write(count, tctype, bytes(16))
                    self.assertEqual(raw.split(b"\0", 1)[0], text)
            for count, tctype, data in self.BINARY:
                with self.subTest(side=side, count=count,
                                  tctype="0x%08X" % tctype):
                    _, raw = write(count, tctype, bytes(16))
                    self.assertEqual(_hex(raw[0:4]), data)

    def test_timecodes_read(self):
        for side, _, read in self._sides():
            for data, tctype, count in self.FRAMES:
                with self.subTest(side=side, data=data,
                                  tctype="0x%08X" % tctype):
                    self.assertEqual(read(data, tctype, 24)[0], count)


if __name__ == "__main__":
    unittest.main()
