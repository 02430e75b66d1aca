"""Frame counts and SMPTE-style timecodes, over the tcconv C library.

    >>> import tcconv
    >>> tcconv.to_text(107892, tcconv.Type.DF)
    '01:00:00;00'
    >>> tcconv.from_text("01:00:00;00", tcconv.Type.DF)
    107892

Every call takes a type (a Type, or any 32-bit type word as an int) and
optional Flag values. Text is str (bytes are accepted on input), the BCD
and byte forms are 4-byte bytes, the packed form an int.
"""

import ctypes
import enum

from ._library import ENV_VAR, LibraryNotFoundError, load

__all__ = [
    "ENV_VAR", "Flag", "LibraryNotFoundError", "NoCountError", "TcconvError",
    "Type", "add_colons", "day_range", "from_bcd", "from_bytes",
    "from_packed", "from_text", "irig_subtype", "irig_time", "maximum",
    "to_bcd", "to_bytes", "to_packed", "to_text", "type_name",
    "userbits_from_text", "userbits_to_text",
]

_U32_MAX = 0xFFFFFFFF
_SELECTOR_MASK = 0x00000F00
_FMT_TEXT, _FMT_BCD, _FMT_BYTES, _FMT_PACKED = 0x100, 0x200, 0x400, 0x800
_TEXT_READ = 15     # characters the text reader looks at
_USERBITS_READ = 10  # "0x" and eight characters


class Type(enum.IntEnum):
    """Frame-rate type codes."""
    FILM = 0x01           # 24 labels per second
    NDF = 0x02            # 30, non-drop
    DF = 0x04             # 29.97 drop frame
    PAL = 0x08            # 25
    PAL_720P = 0x10       # 50
    DF_720P = 0x20        # 59.94 drop frame
    DF_720P_B = 0x22      # 59.94, read with 2 labels dropped
    NDF_720P = 0x40       # 60
    HUNDREDTHS = 0x44     # 100 per second
    IRIG = 0x45           # IRIG time of day
    FILM_2398 = 0x80      # 23.98, counted as 24
    FILM_2398_DF = 0x84   # 23.98 drop frame


class Flag(enum.IntFlag):
    """Options of the type word; combine with |."""
    NONE = 0
    REVERSE = 0x00001000
    EXTENDED = 0x00002000
    SEPARATORS = 0x00010000
    FULL = 0x00020000
    SUFFIX = 0x00040000
    COLONS = 0x00080000
    BCD_DROP_BIT = 0x00100000
    BCD_COLOR_BIT = 0x00200000
    FRAME_PAIRS = 0x00400000
    FIELDS = 0x10000000
    PACKED_SHIFTED = 0x40000000
    PACKED_MERGE = 0x80000000


class TcconvError(Exception):
    """Base of the errors this package raises itself."""


class NoCountError(TcconvError, ValueError):
    """The type has no frame count, so a timecode cannot be read as one."""


def irig_subtype(n):
    """IRIG subtype n (0-15) as bits of the type word."""
    _check_int(n, "IRIG subtype", 0, 15)
    return n << 24


def irig_time(hours, minutes, seconds, milliseconds):
    """Packs a time of day into the value that to_text takes for IRIG."""
    _check_int(hours, "hours", 0, 63)
    _check_int(minutes, "minutes", 0, 63)
    _check_int(seconds, "seconds", 0, 63)
    _check_int(milliseconds, "milliseconds", 0, 0x3FFF)
    return (hours << 26) | (minutes << 20) | (seconds << 14) | milliseconds


def _check_int(value, what, low, high):
    if isinstance(value, bool) or not isinstance(value, int):
        raise TypeError(f"{what} must be an int, not {type(value).__name__}")
    if not low <= value <= high:
        raise ValueError(f"{what} {value} is outside {low}..{high}")


def _word(tctype, flags, selector=None):
    _check_int(tctype, "type word", 0, _U32_MAX)
    _check_int(flags, "flags", 0, _U32_MAX)
    word = int(tctype) | int(flags)
    if selector is not None:
        word = (word & ~_SELECTOR_MASK) | selector
    return word


def _text_bytes(text, what):
    if isinstance(text, str):
        try:
            return text.encode("latin-1")
        except UnicodeEncodeError as err:
            raise ValueError(
                f"{what} holds a character outside 8 bits: {err.object!r}"
            ) from None
    if isinstance(text, (bytes, bytearray, memoryview)):
        return bytes(text)
    raise TypeError(f"{what} must be str or bytes, not {type(text).__name__}")


def _four_bytes(data, what):
    if not isinstance(data, (bytes, bytearray, memoryview)):
        raise TypeError(f"{what} must be bytes, not {type(data).__name__}")
    data = bytes(data)
    if len(data) != 4:
        raise ValueError(f"{what} must be exactly 4 bytes, got {len(data)}")
    return data


_lib_cache = None


def _lib():
    global _lib_cache
    if _lib_cache is None:
        _lib_cache = load()
    return _lib_cache


def _type_label(word):
    code = word & 0xFF
    try:
        return f"{Type(code).name} ({code})"
    except ValueError:
        return f"code {code}"


def _count_or_raise(result, word):
    if result < 0:
        raise NoCountError(
            f"type {_type_label(word)} has no frame count"
            + (": IRIG time is written but never read" if word & 0xFF == Type.IRIG
               else ""))
    return result


# Type queries.

def maximum(tctype, flags=Flag.NONE):
    """The last valid count of one day."""
    return _lib().tc2Maximum(_word(tctype, flags))


def day_range(count, tctype, flags=Flag.NONE):
    """The count wrapped into one day (a signed 32-bit count)."""
    _check_int(count, "count", -0x80000000, 0x7FFFFFFF)
    return _lib().tc2Range(count, _word(tctype, flags))


def type_name(tctype, flags=Flag.NONE):
    """The type's display name."""
    out = ctypes.create_string_buffer(19)
    _lib().tctype2String(_word(tctype, flags), out)
    return out.value.decode("latin-1")


# Count to timecode.

def to_text(count, tctype, flags=Flag.NONE):
    """The count as timecode text; for IRIG the count is an irig_time()."""
    _check_int(count, "count", 0, _U32_MAX)
    out = ctypes.create_string_buffer(14)
    _lib().tc2String(count, _word(tctype, flags, _FMT_TEXT), out)
    return out.value.decode("latin-1")


def _to_four(count, word):
    _check_int(count, "count", 0, _U32_MAX)
    out = ctypes.create_string_buffer(4)
    _lib().tc2String(count, word, out)
    return out.raw


def to_bcd(count, tctype, flags=Flag.NONE):
    """The count in the BCD form, 4 bytes."""
    return _to_four(count, _word(tctype, flags, _FMT_BCD))


def to_bytes(count, tctype, flags=Flag.NONE):
    """The count in the byte form, 4 bytes."""
    return _to_four(count, _word(tctype, flags, _FMT_BYTES))


def to_packed(count, tctype, flags=Flag.NONE, previous=0):
    """The count as a packed word; Flag.PACKED_MERGE keeps the bits of
    previous that lie outside the layout."""
    _check_int(count, "count", 0, _U32_MAX)
    _check_int(previous, "previous", 0, _U32_MAX)
    out = ctypes.c_uint32(previous)
    _lib().tc2String(count, _word(tctype, flags, _FMT_PACKED),
                     ctypes.byref(out))
    return out.value


# Timecode to count. Each raises NoCountError where the C call answers -1.

def _read(buffer, word):
    count = ctypes.c_uint32(0)
    return _count_or_raise(_lib().tc2Frame(buffer, word, ctypes.byref(count)),
                           word)


def from_text(text, tctype, flags=Flag.NONE):
    """The frame count of a timecode text (at most 15 characters are read)."""
    data = _text_bytes(text, "timecode text")[:_TEXT_READ]
    return _read(ctypes.create_string_buffer(data),
                 _word(tctype, flags, _FMT_TEXT))


def from_bcd(data, tctype, flags=Flag.NONE):
    """The frame count of a 4-byte BCD form. The caller's bytes are not
    changed."""
    buffer = ctypes.create_string_buffer(_four_bytes(data, "BCD form"), 4)
    return _read(buffer, _word(tctype, flags, _FMT_BCD))


def from_bytes(data, tctype, flags=Flag.NONE):
    """The frame count of a 4-byte byte form."""
    buffer = ctypes.create_string_buffer(_four_bytes(data, "byte form"), 4)
    return _read(buffer, _word(tctype, flags, _FMT_BYTES))


def from_packed(word, tctype, flags=Flag.NONE):
    """The frame count of a packed word."""
    _check_int(word, "packed word", 0, _U32_MAX)
    return _read(ctypes.byref(ctypes.c_uint32(word)),
                 _word(tctype, flags, _FMT_PACKED))


# Text helpers.

def add_colons(digits, tctype, flags=Flag.NONE):
    """The digits with separators between pairs counted from the end."""
    data = _text_bytes(digits, "digits")
    n = data.find(b"\0")
    n = len(data) if n < 0 else n
    size = max(n + (n - 1) // 2 + 1 if n else 1, 12)
    out = ctypes.create_string_buffer(size)
    _lib().tc2AddColons(out, data, _word(tctype, flags))
    return out.value.decode("latin-1")


def userbits_to_text(userbits):
    """User bits as eight upper-case hex digits."""
    _check_int(userbits, "user bits", 0, _U32_MAX)
    out = ctypes.create_string_buffer(9)
    _lib().ub2String(userbits, 0, out)
    return out.value.decode("latin-1")


def userbits_from_text(text):
    """User bits from hex text: an optional 0x, then up to 8 characters of
    which non-hex ones are skipped."""
    data = _text_bytes(text, "user-bits text")[:_USERBITS_READ]
    value = ctypes.c_uint32(0)
    return _lib().ub2Value(data, 0, ctypes.byref(value))
