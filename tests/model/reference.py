"""Reference model of the tcconv library in plain Python.

Every function mirrors one exported C function.  Buffers are bytearrays
that the model writes in place exactly as the library writes the caller's
memory; an output word is a one-element list.  None stands for a NULL
pointer: a NULL output is never written, and a NULL input text of
tc2_add_colons or ub2_value reads as an empty string.

All count arithmetic is unsigned 32-bit; results that the C functions
return as int32_t are returned here as signed Python ints.
"""

MASK32 = 0xFFFFFFFF

# Type codes.
FILM = 1
NDF = 2
DF = 4
PAL = 8
PAL_720P = 16
DF_720P = 32
DF_720P_B = 34
NDF_720P = 64
HUNDREDTHS = 68
IRIG = 69
FILM_2398 = 128
FILM_2398_DF = 132

NAMED_TYPES = (FILM, NDF, DF, PAL, PAL_720P, DF_720P, DF_720P_B, NDF_720P,
               HUNDREDTHS, IRIG, FILM_2398, FILM_2398_DF)

# Encoding selectors.
FMT_TEXT = 0x100
FMT_BCD = 0x200
FMT_BYTES = 0x400
FMT_PACKED = 0x800

# Flags.
REVERSE = 0x00001000
EXTENDED = 0x00002000
SEPARATORS = 0x00010000
FULL = 0x00020000
SUFFIX = 0x00040000
COLONS = 0x00080000
BCD_DROP_BIT = 0x00100000
BCD_COLOR_BIT = 0x00200000
FRAME_PAIRS = 0x00400000
IRIG_SUBTYPE = 0x0F000000
FIELDS = 0x10000000
PACKED_SHIFTED = 0x40000000
PACKED_MERGE = 0x80000000

# Count that no split reaches: 100 hours of 29.97 drop-frame timecode.
OVERFLOW_LIMIT = 10789200

# Types whose frames field may count frame pairs and whose day is not
# widened by field counting.
HIGH_RATE_TYPES = (PAL_720P, DF_720P, DF_720P_B, NDF_720P)


def _s32(value):
    value &= MASK32
    return value - (1 << 32) if value & 0x80000000 else value


def _trunc_div(a, b):
    """Division truncating toward zero, as C does for signed operands."""
    q = abs(a) // abs(b)
    return q if (a >= 0) == (b > 0) else -q


# ---------------------------------------------------------------------------
# Day range and names.

# Last frame of one day, and whether field counting doubles it.
_LAST_FRAME = {
    FILM: (2073599, True),
    FILM_2398: (2073599, True),
    FILM_2398_DF: (2073599, True),
    NDF: (2591999, True),
    PAL: (2159999, True),
    PAL_720P: (4319999, False),
    DF_720P: (5178815, False),
    DF_720P_B: (5178815, False),
    NDF_720P: (5183999, False),
    HUNDREDTHS: (8639999, True),
}
_LAST_FRAME_DEFAULT = (2589407, True)


def tc2_maximum(tctype):
    last, widened = _LAST_FRAME.get(tctype & 0xFF, _LAST_FRAME_DEFAULT)
    if widened and tctype & FIELDS:
        return last << 1
    return last


def tc2_range(count, tctype):
    """Wrap a signed count into one day; count is a signed 32-bit int."""
    day = tc2_maximum(tctype) + 1
    if count < 0:
        return _s32(count + day)
    return count % day


_NAMES = {
    FILM: b"NTSC FILM",
    DF: b"NTSC Drop Frame",
    PAL: b"PAL",
    PAL_720P: b"PAL 720P",
    DF_720P: b"NTSC 59.94 720P",
    DF_720P_B: b"NTSC 59.94 720P",
    NDF_720P: b"NTSC 60 720P",
    HUNDREDTHS: b"100ths of a second",
    IRIG: b"IRIG",
    FILM_2398: b"NTSC FILM",
    FILM_2398_DF: b"23.98 Drop Frame",
}
_NAME_DEFAULT = b"NTSC Non-Drop"

_IRIG_SUFFIXES = {
    1: b" Type A", 2: b" Type B", 3: b" Type D",
    4: b" Type E", 5: b" Type G", 6: b" Type H",
}


def _put(buf, pos, data):
    buf[pos:pos + len(data)] = data


def tctype2_string(tctype, out):
    code = tctype & 0xFF
    name = _NAMES.get(code, _NAME_DEFAULT)
    if code == IRIG:
        name += _IRIG_SUFFIXES.get((tctype >> 24) & 0xF, b"")
    if out is not None:
        _put(out, 0, name + b"\0")
    return 0


# ---------------------------------------------------------------------------
# Frame count to timecode.

# Per type code: day rule (kind, value), extended bound, extended
# replacement, split name, saturated frames, type separator, type letter.
# Kind "day" replaces counts above the day by day - 1; kind "last" keeps
# counts up to one past the (field-widened) last frame.
_WRITE_ROWS = {
    FILM: (("last", 2073599), 8553600, 8639999, 24, 23, b"-", b"F"),
    NDF: (("last", 2591999), 10692000, 10799999, 30, 29, b":", b"N"),
    DF: (("last", 2589407), 10681308, 10789199, "df30", 29, b";", b"D"),
    PAL: (("last", 2159999), 8910000, 8999999, 25, 24, b".", b"P"),
    PAL_720P: (("day", 4320000), 17820000, 17999999, 50, 49, b".", b"p"),
    DF_720P: (("day", 5178816), 21362616, 21578399, "df60", 59, b";", b"d"),
    DF_720P_B: (("day", 5178816), 21362616, 21578399, "df60", 59, b";",
                b" "),
    NDF_720P: (("day", 5184000), 21384000, 21599999, 60, 59, b":", b"n"),
    HUNDREDTHS: (("last", 8639999), 35640000, 35999999, 100, 99, b"^",
                 b"0"),
    FILM_2398: (("last", 2073599), 8553600, 8639999, 24, 23, b"_", b"f"),
    FILM_2398_DF: (("last", 2073599), 8553600, 8639999, 24, 23, b"+",
                   b"t"),
}
_WRITE_DEFAULT = (("last", 2589407), None, None, 30, 29, b":", b" ")

# Frames per hour, per ten minutes, per minute after the first of ten,
# labels dropped, labels per second.
_DROP_SPLITS = {
    "df30": (107892, 17982, 1798, 2, 30),
    "df60": (215784, 35964, 3596, 4, 60),
}


def _split_plain(value, rate):
    per_minute = rate * 60
    per_hour = per_minute * 60
    hours = value // per_hour
    rest = value % per_hour
    minutes = rest // per_minute
    rest %= per_minute
    return [hours, minutes, rest // rate, rest % rate]


def _split_drop(value, split):
    per_hour, per_ten, per_minute, dropped, rate = _DROP_SPLITS[split]
    hours = value // per_hour
    rest = value % per_hour
    minutes = (rest // per_ten) * 10
    rest %= per_ten
    if rest >= per_minute:
        minutes += rest // per_minute
        rest %= per_minute
        if rest < dropped:
            minutes -= 1
            rest += per_minute
    return [hours, minutes, rest // rate, rest % rate]


def _decompose(count, tctype):
    """Return the four fields in output order and the type separator."""
    code = tctype & 0xFF
    if code == IRIG:
        fields = [(count >> 26) & 0x3F, (count >> 20) & 0x3F,
                  (count >> 14) & 0x3F, ((count & 0x3FFF) // 10) & 0xFF]
        if (tctype >> 24) & 0xF in (1, 2, 3, 4, 6):
            fields[3] = 0
        separator = b"."
    else:
        rule, bound, replacement, split, sat_frames, separator, _ = \
            _WRITE_ROWS.get(code, _WRITE_DEFAULT)
        shift = 1 if tctype & FIELDS else 0
        replaced = False
        if tctype & EXTENDED:
            if bound is not None and count >= bound:
                count = replacement
                replaced = True
            count >>= shift
        else:
            kind, limit = rule
            if kind == "day":
                if count > limit:
                    count = limit - 1
                count >>= shift
            elif count <= (limit << shift) + 1:
                count >>= shift
            else:
                count = limit
        if code == FILM_2398_DF and not replaced:
            count += count // 1199
        count &= MASK32
        if count >= OVERFLOW_LIMIT:
            fields = [99, 59, 59, sat_frames]
        elif isinstance(split, str):
            fields = _split_drop(count, split)
        else:
            fields = _split_plain(count, split)
        fields = [f & 0xFF for f in fields]
        if tctype & FRAME_PAIRS and code in HIGH_RATE_TYPES:
            fields[3] //= 2
    if tctype & REVERSE:
        fields.reverse()
    return fields, separator


def _type_letter(code):
    if code == IRIG:
        return b"I"
    return _WRITE_ROWS.get(code, _WRITE_DEFAULT)[6]


def _digits(value):
    return bytes([(0x30 + value // 10) & 0xFF, (0x30 + value % 10) & 0xFF])


def _write_text(fields, separator, tctype):
    if tctype & FULL:
        first = 0
    else:
        first = 3
        for position in range(4):
            if fields[position]:
                first = position
                break
    text = bytearray()
    for position in range(first, 4):
        value = fields[position]
        if position == first and not tctype & FULL and value < 10:
            text.append(0x30 + value)
        else:
            text += _digits(value)
        if tctype & SEPARATORS and position < 3:
            if position == 2 and not tctype & COLONS:
                text += separator
            else:
                text += b":"
    if tctype & SUFFIX:
        text += b" " + _type_letter(tctype & 0xFF)
    return bytes(text) + b"\0"


def _bcd_byte(value):
    return ((value // 10) * 16 + value % 10) & 0xFF


def _packed_word(fields, tctype, previous):
    p0, p1, p2, p3 = fields
    if tctype & PACKED_SHIFTED:
        word = (p0 << 26) | (p1 << 20) | (p2 << 13) | (p3 << 7) | 0x00080000
        keep, drop_bit = 0x0000007F, 0x80000000
    else:
        word = (p0 << 19) | (p1 << 13) | (p2 << 6) | p3 | 0x00001000
        keep, drop_bit = 0xFE000000, 0x01000000
    word &= MASK32
    if tctype & PACKED_MERGE:
        word |= previous & keep
    if tctype & 0xFF == DF:
        word |= drop_bit
    return word


def tc2_string(count, tctype, out):
    count &= MASK32
    fields, separator = _decompose(count, tctype)
    if out is None:
        return 0
    selector = tctype & 0xF00
    if selector == FMT_BCD:
        data = bytearray(_bcd_byte(f) for f in fields)
        if tctype & BCD_DROP_BIT and tctype & 4:
            data[0] |= 0x40
        if tctype & BCD_COLOR_BIT:
            data[0] |= 0x80
        _put(out, 0, data)
    elif selector == FMT_BYTES:
        _put(out, 0, bytes(fields))
    elif selector == FMT_PACKED:
        previous = int.from_bytes(out[0:4], "little")
        word = _packed_word(fields, tctype, previous)
        _put(out, 0, word.to_bytes(4, "little"))
    else:
        _put(out, 0, _write_text(fields, separator, tctype))
    return 0


# ---------------------------------------------------------------------------
# Timecode to frame count.

_TYPE_MARKS = {}
for _chars, _code in ((b"+t", FILM_2398_DF), (b"-F", FILM), (b".Pp", PAL),
                      (b";Dd", DF), (b"Nn", NDF), (b"_f", FILM_2398)):
    for _c in _chars:
        _TYPE_MARKS[_c] = _code

# Frame duration of the millisecond form, in whole milliseconds.
_FRAME_MS = {
    FILM: 42, FILM_2398: 42, FILM_2398_DF: 42,
    NDF: 33, DF: 33,
    PAL: 40,
    PAL_720P: 20,
    DF_720P: 17, DF_720P_B: 17, NDF_720P: 17,
    HUNDREDTHS: 10,
}


def _pairs(accumulator):
    """Values of the four digit pairs, top byte first."""
    result = []
    for shift in (24, 16, 8, 0):
        pair = (accumulator >> shift) & 0xFF
        result.append(10 * (pair >> 4) + (pair & 0xF))
    return result


def _fields_from_pairs(pairs, tctype):
    if tctype & REVERSE:
        return [pairs[3], pairs[2], pairs[1], pairs[0]]
    return list(pairs)


def _signed8(byte):
    return byte - 256 if byte >= 128 else byte


def _scan_text(text):
    """Return (accumulator, digit count, detected type or None)."""
    accumulator = 0
    digits = 0
    detected = None
    for byte in text[:15]:
        if 0x30 <= byte <= 0x39:
            if digits < 8:
                accumulator = (accumulator * 16 + byte - 0x30) & MASK32
            digits += 1
        elif byte in _TYPE_MARKS:
            if digits == 6:
                detected = _TYPE_MARKS[byte]
        elif _signed8(byte) >= 33:
            pass
        else:
            break
    return accumulator, digits, detected


def _sum(code, tctype, h, m, s, f):
    """The count of the fields for effective type code, or None."""
    if code in (FILM, FILM_2398):
        count = 86400 * h + 1440 * m + 24 * s + f
    elif code == NDF:
        count = 108000 * h + 1800 * m + 30 * s + f
    elif code == DF:
        count = 107892 * h + 17982 * (m // 10) + 1798 * (m % 10) + 30 * s + f
    elif code == PAL:
        count = 90000 * h + 1500 * m + 25 * s + f
    elif code == PAL_720P:
        count = 180000 * h + 3000 * m + 50 * s + f
    elif code == DF_720P:
        count = 215784 * h + 35964 * (m // 10) + 3596 * (m % 10) + 60 * s + f
    elif code == DF_720P_B:
        count = 215892 * h + 35982 * (m // 10) + 3598 * (m % 10) + 60 * s + f
    elif code == NDF_720P:
        count = 216000 * h + 3600 * m + 60 * s + f
    elif code == HUNDREDTHS:
        count = 360000 * h + 6000 * m + 100 * s + f
    elif code == FILM_2398_DF:
        labels = 86400 * h + 1440 * m + 24 * s + f
        count = labels - labels // 1200
    else:
        return None
    count &= MASK32
    if tctype & FRAME_PAIRS and code in HIGH_RATE_TYPES:
        count = (count + f) & MASK32
    if tctype & FIELDS:
        count = (count * 2) & MASK32
    return count


def _read_bcd(data, tctype):
    code = tctype & 0xFF
    if tctype & FRAME_PAIRS:
        index = 0 if tctype & REVERSE else 3
        keep = 0x3F
    else:
        index = 0
        keep = 0x7F if code in (PAL_720P, DF_720P, DF_720P_B, NDF_720P,
                                HUNDREDTHS) else 0x3F
    data[index] &= keep
    accumulator = 0
    for byte in data[0:4]:
        accumulator = (accumulator << 8) | (byte & 0x7F)
    return _fields_from_pairs(_pairs(accumulator), tctype)


def _read_bytes(data, tctype):
    accumulator = 0
    for byte in data[0:4]:
        value = _signed8(byte)
        if value > 60:
            break
        q = _trunc_div(value, 10)
        r = value - 10 * q
        accumulator = (accumulator * 256 + 16 * q + r) & MASK32
    return _fields_from_pairs(_pairs(accumulator), tctype)


def _read_packed(data, tctype):
    word = int.from_bytes(data[0:4], "little")
    if tctype & PACKED_SHIFTED:
        word >>= 7
    return [(word >> 19) & 0x1F, (word >> 13) & 0x3F,
            (word >> 6) & 0x3F, word & 0x3F]


def tc2_frame(timecode, tctype, count_out):
    """timecode: bytearray (text or four bytes) or None; count_out: list."""
    def finish(result):
        if count_out is not None:
            count_out[0] = result & MASK32
        return _s32(result)

    if timecode is None:
        return finish(0)
    code = tctype & 0xFF
    selector = tctype & 0xF00
    if selector == FMT_BCD:
        fields = _read_bcd(timecode, tctype)
        effective = code or NDF
    elif selector == FMT_BYTES:
        fields = _read_bytes(timecode, tctype)
        effective = code or NDF
    elif selector == FMT_PACKED:
        fields = _read_packed(timecode, tctype)
        effective = code
    else:
        text = bytes(timecode)
        text = text.split(b"\0", 1)[0]
        accumulator, digits, detected = _scan_text(text)
        effective = code or detected or NDF
        pairs = _pairs(accumulator)
        if digits == 9 and effective in _FRAME_MS:
            pairs[3] = (10 * pairs[3]) // _FRAME_MS[effective]
        fields = _fields_from_pairs(pairs, tctype)
    count = _sum(effective, tctype, *fields)
    if count is None:
        return finish(MASK32)
    return finish(count)


# ---------------------------------------------------------------------------
# Text helpers.

_COLON_SEPARATORS = {
    FILM: b"-", DF: b";", DF_720P: b";", DF_720P_B: b";",
    PAL: b".", PAL_720P: b".", IRIG: b".", HUNDREDTHS: b"^",
    FILM_2398: b"_", FILM_2398_DF: b"+",
}


def tc2_add_colons(out, digits, tctype):
    """digits: bytes (up to its first NUL) or None."""
    text = b"" if digits is None else bytes(digits).split(b"\0", 1)[0]
    if out is None:
        return 0
    if tctype & FULL:
        _put(out, 0, b"00:00:00:00\0")
    separator = _COLON_SEPARATORS.get(tctype & 0xFF, b":")
    result = bytearray()
    n = len(text)
    for index, char in enumerate(text):
        result.append(char)
        remaining = n - index
        if remaining % 2 == 1 and remaining >= 3:
            result += separator if remaining == 3 else b":"
    result.append(0)
    _put(out, 0, result)
    return 0


def ub2_string(userbits, tctype, out):
    if out is not None:
        text = bytearray()
        for i in range(8):
            nibble = (userbits >> (28 - 4 * i)) & 0xF
            text.append(0x30 + nibble if nibble < 10 else 0x41 + nibble - 10)
        text.append(0)
        _put(out, 0, text)
    return 0


def ub2_value(text, tctype, userbits_out):
    """text: bytes (up to its first NUL) or None."""
    data = b"" if text is None else bytes(text).split(b"\0", 1)[0]
    if data[:1] == b"0" and data[1:2] in (b"x", b"X"):
        data = data[2:]
    value = 0
    for char in data[:8]:
        if 0x30 <= char <= 0x39:
            value = value * 16 + char - 0x30
        elif 0x41 <= char <= 0x46:
            value = value * 16 + char - 0x41 + 10
        elif 0x61 <= char <= 0x66:
            value = value * 16 + char - 0x61 + 10
    if userbits_out is not None:
        userbits_out[0] = value
    return value
