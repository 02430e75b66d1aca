"""The eight C calls with checked arguments.

Every call takes a type (a ``Type``, a tool type name such as ``'df'``, or
any 32-bit type word as an ``int``) and optional ``Flag`` values:

    >>> from tcconv import Flag, Type, to_text, from_text
    >>> to_text(107892, Type.DF, Flag.SEPARATORS | Flag.FULL)
    '01:00:00;00'
    >>> to_text(107892, "df")
    '1000000'
    >>> from_text("01:00:00;00", Type.DF)
    107892

A type code or an encoding selector given where flags belong is refused,
as the C library would OR it into the type word:

    >>> to_text(107892, Type.DF, Type.PAL)
    Traceback (most recent call last):
    ...
    TypeError: flags must be Flag values or an int, not Type
    >>> to_text(107892, Type.DF, 0x108)
    Traceback (most recent call last):
    ...
    ValueError: flags 0x00000108 hold type-code or selector bits (0x00000FFF); give the type as the type argument
"""

import ctypes
import enum
import threading
from typing import Dict, Tuple, Union

from ._library import Calls, load

U32_MAX = 0xFFFFFFFF

# The same sizes and masks as the C header; a test holds them equal.
TEXT_SIZE = 14       # tc2String's longest text and its NUL
NAME_SIZE = 19       # tctype2String's longest name and its NUL
USERBITS_SIZE = 9    # ub2String's eight hex digits and their NUL
TYPE_MASK = 0x000000FF
FMT_MASK = 0x00000F00
FMT_TEXT, FMT_BCD, FMT_BYTES, FMT_PACKED = 0x100, 0x200, 0x400, 0x800
_FLAG_FORBIDDEN = TYPE_MASK | FMT_MASK
_USERBITS_READ = 10  # "0x" and eight characters


class Type(enum.IntEnum):
    """Frame-rate type codes."""
    FILM = 0x01           # 24 labels per second
    NDF = 0x02            # 30, non-drop
    DF = 0x04             # 29.97 drop frame
    PAL = 0x08            # 25
    PAL_720P = 0x10       # 50
    DF_720P = 0x20        # 59.94 drop frame
    DF_720P_B = 0x22      # 59.94, written with 4 labels dropped, read with 2
    NDF_720P = 0x40       # 60
    HUNDREDTHS = 0x44     # 100 per second
    IRIG = 0x45           # IRIG time of day
    FILM_2398 = 0x80      # 23.98, counted as 24
    FILM_2398_DF = 0x84   # 23.98 drop frame


# The command-line tool's name of each type.
TYPE_NAMES: Dict[Type, str] = {
    Type.FILM: "film", Type.NDF: "ndf", Type.DF: "df", Type.PAL: "pal",
    Type.PAL_720P: "pal50", Type.DF_720P: "df5994",
    Type.DF_720P_B: "df5994b", Type.NDF_720P: "ndf60",
    Type.HUNDREDTHS: "hundredths", Type.IRIG: "irig",
    Type.FILM_2398: "film2398", Type.FILM_2398_DF: "df2398",
}
TYPES_BY_NAME: Dict[str, Type] = {name: t for t, name in TYPE_NAMES.items()}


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


TypeArg = Union[Type, int, str]
FlagArg = Union[Flag, int]
BytesLike = Union[bytes, bytearray, memoryview]


class TcconvError(Exception):
    """Base of the errors this package raises itself."""


class NoCountError(TcconvError, ValueError):
    """The type has no frame count, so a timecode cannot be read as one."""


_c = Calls(load())


# Output buffers of one thread, made on its first call: a thread may be
# switched out between a C call and the reading of its output, so threads
# must not share them.
_local = threading.local()


def _new_buffers() -> threading.local:
    _local.text = ctypes.create_string_buffer(TEXT_SIZE)
    _local.four = ctypes.create_string_buffer(4)
    _local.word = ctypes.c_uint32(0)
    _local.word_ref = ctypes.byref(_local.word)
    return _local





def irig_subtype(n: int) -> int:
    """IRIG subtype n (0-15) as bits of the type word.

    >>> hex(irig_subtype(6))
    '0x6000000'
    """
    check_int(n, "IRIG subtype", 0, 15)
    return n << 24


def irig_time(hours: int, minutes: int, seconds: int,
              milliseconds: int) -> int:
    """Packs a time of day into the value that to_text takes for IRIG.

    >>> to_text(irig_time(23, 59, 58, 999), Type.IRIG,
    ...         Flag.SEPARATORS | Flag.FULL)
    '23:59:58.99'
    """
    check_int(hours, "hours", 0, 63)
    check_int(minutes, "minutes", 0, 63)
    check_int(seconds, "seconds", 0, 63)
    check_int(milliseconds, "milliseconds", 0, 0x3FFF)
    return (hours << 26) | (minutes << 20) | (seconds << 14) | milliseconds


def check_int(value: object, what: str, low: int, high: int) -> None:
    if isinstance(value, bool) or not isinstance(value, int):
        raise TypeError(f"{what} must be an int, not {type(value).__name__}")
    if not low <= value <= high:
        raise ValueError(f"{what} {value} is outside {low}..{high}")


def u32_arg(value: object, what: str) -> int:
    """A checked 32-bit unsigned argument as the C int with the same bits."""
    check_int(value, what, 0, U32_MAX)
    assert isinstance(value, int)
    value = int(value)
    return value - 0x100000000 if value > 0x7FFFFFFF else value


def _type_word(tctype: object) -> int:
    if isinstance(tctype, str):
        try:
            return TYPES_BY_NAME[tctype]
        except KeyError:
            raise ValueError(f"type {tctype!r} is not a type name: expected "
                             + ", ".join(TYPES_BY_NAME)) from None
    if isinstance(tctype, (Flag, bool)) or not isinstance(tctype, int):
        raise TypeError("type must be a Type, a type name or a type word "
                        f"int, not {type(tctype).__name__}")
    check_int(tctype, "type word", 0, U32_MAX)
    return int(tctype)


def _flag_bits(flags: object) -> int:
    if isinstance(flags, (Type, bool)) or not isinstance(flags, int):
        raise TypeError("flags must be Flag values or an int, not "
                        + type(flags).__name__)
    check_int(flags, "flags", 0, U32_MAX)
    if flags & _FLAG_FORBIDDEN:
        raise ValueError(
            f"flags 0x{int(flags):08X} hold type-code or selector bits "
            f"(0x{_FLAG_FORBIDDEN:08X}); give the type as the type argument")
    return int(flags)


# Words already built, per selector, keyed by (type, flags). Only keys of
# the kinds the checks accept are stored, and a lookup first makes sure
# its arguments are of those kinds: 4.0 or True compare equal to ints.
_KEY_KINDS = frozenset((int, str, Type, Flag))
_WordCache = Dict[Tuple[object, object], int]
_text_words: _WordCache = {}
_bcd_words: _WordCache = {}
_bytes_words: _WordCache = {}
_packed_words: _WordCache = {}
_plain_words: _WordCache = {}


def _build_word(cache: _WordCache, selector: "int | None", tctype: object,
                flags: object) -> int:
    word = _type_word(tctype) | _flag_bits(flags)
    if selector is not None:
        word = (word & ~FMT_MASK) | selector
    if word > 0x7FFFFFFF:
        word -= 0x100000000
    if len(cache) < 4096:
        cache[tctype, flags] = word
    return word


def _word(cache: _WordCache, selector: "int | None", tctype: object,
          flags: object) -> int:
    if tctype.__class__ in _KEY_KINDS and flags.__class__ in _KEY_KINDS:
        word = cache.get((tctype, flags))
        if word is not None:
            return word
    return _build_word(cache, selector, tctype, flags)


def _count_or_raise(result: int, word: int) -> int:
    if result < 0:
        code = word & TYPE_MASK
        try:
            label = f"{Type(code).name} ({code})"
        except ValueError:
            label = f"code {code}"
        raise NoCountError(
            f"type {label} has no frame count"
            + (": IRIG time is written but never read" if code == Type.IRIG
               else ""))
    return result


def _text_bytes(text: object, what: str) -> bytes:
    if type(text) is str:
        try:
            return text.encode("latin-1")
        except UnicodeEncodeError as err:
            raise ValueError(
                f"{what} holds a character outside 8 bits: {err.object!r}"
            ) from None
    if isinstance(text, (bytes, bytearray, memoryview)):
        return bytes(text)
    raise TypeError(f"{what} must be str or bytes, not {type(text).__name__}")


def _four_bytes(data: object, what: str) -> bytes:
    if type(data) is not bytes:
        if not isinstance(data, (bytes, bytearray, memoryview)):
            raise TypeError(f"{what} must be bytes, not {type(data).__name__}")
        data = bytes(data)
    if len(data) != 4:
        raise ValueError(f"{what} must be exactly 4 bytes, got {len(data)}")
    return data


# Type queries.

def maximum(tctype: TypeArg, flags: FlagArg = 0) -> int:
    """The last valid count of one day.

    >>> maximum(Type.DF)
    2589407
    """
    return _c.maximum(_word(_plain_words, None, tctype, flags))


def day_range(count: int, tctype: TypeArg, flags: FlagArg = 0) -> int:
    """The count wrapped into one day (a signed 32-bit count).

    >>> day_range(-1, Type.NDF)
    2591999
    """
    check_int(count, "count", -0x80000000, 0x7FFFFFFF)
    return _c.range(count, _word(_plain_words, None, tctype, flags))


def type_name(tctype: TypeArg, flags: FlagArg = 0) -> str:
    """The type's display name.

    >>> type_name(Type.IRIG, irig_subtype(1))
    'IRIG Type A'
    """
    out = ctypes.create_string_buffer(NAME_SIZE)
    _c.type_name(_word(_plain_words, None, tctype, flags), out)
    return out.value.decode("latin-1")


# Count to timecode. The common path checks kinds with one class lookup
# each and takes the word from the cache; anything unusual goes through
# the full checks, which raise the documented errors.

_write = _c.write
_read = _c.read


def to_text(count: int, tctype: TypeArg, flags: FlagArg = 0) -> str:
    """The count as timecode text; for IRIG the count is an irig_time()."""
    try:
        word = _text_words[tctype, flags]
    except (KeyError, TypeError):
        word = _build_word(_text_words, FMT_TEXT, tctype, flags)
    if tctype.__class__ not in _KEY_KINDS or flags.__class__ not in _KEY_KINDS:
        word = _build_word(_text_words, FMT_TEXT, tctype, flags)
    if count.__class__ is not int or not 0 <= count <= 0x7FFFFFFF:
        count = u32_arg(count, "count")
    try:
        out = _local.text
    except AttributeError:
        out = _new_buffers().text
    _write(count, word, out)
    return out.value.decode()


def _to_four(count: int, word: int) -> bytes:
    if count.__class__ is not int or not 0 <= count <= 0x7FFFFFFF:
        count = u32_arg(count, "count")
    try:
        out = _local.four
    except AttributeError:
        out = _new_buffers().four
    _write(count, word, out)
    return out.raw


def to_bcd(count: int, tctype: TypeArg, flags: FlagArg = 0) -> bytes:
    """The count in the BCD form, 4 bytes.

    >>> to_bcd(111694, Type.NDF, Flag.BCD_COLOR_BIT)
    b'\\x81\\x02\\x03\\x04'
    """
    return _to_four(count, _word(_bcd_words, FMT_BCD, tctype, flags))


def to_bytes(count: int, tctype: TypeArg, flags: FlagArg = 0) -> bytes:
    """The count in the byte form, 4 bytes."""
    return _to_four(count, _word(_bytes_words, FMT_BYTES, tctype, flags))


def to_packed(count: int, tctype: TypeArg, flags: FlagArg = 0,
              previous: int = 0) -> int:
    """The count as a packed word; Flag.PACKED_MERGE keeps the bits of
    previous that lie outside the layout.

    >>> hex(to_packed(111694, Type.NDF))
    '0x850c4'
    """
    word = _word(_packed_words, FMT_PACKED, tctype, flags)
    if count.__class__ is not int or not 0 <= count <= 0x7FFFFFFF:
        count = u32_arg(count, "count")
    if previous.__class__ is not int or not 0 <= previous <= 0xFFFFFFFF:
        u32_arg(previous, "previous")
    try:
        b = _local.word
    except AttributeError:
        b = _new_buffers().word
    b.value = previous
    _write(count, word, _local.word_ref)
    return b.value


# Timecode to count. Each raises NoCountError where the C call answers -1.

def from_text(text: Union[str, bytes], tctype: TypeArg,
              flags: FlagArg = 0) -> int:
    """The frame count of a timecode text (at most 15 characters are read;
    the text is not changed)."""
    try:
        word = _text_words[tctype, flags]
    except (KeyError, TypeError):
        word = _build_word(_text_words, FMT_TEXT, tctype, flags)
    if tctype.__class__ not in _KEY_KINDS or flags.__class__ not in _KEY_KINDS:
        word = _build_word(_text_words, FMT_TEXT, tctype, flags)
    if type(text) is str and text.isascii():
        result = _read(text.encode(), word, None)
    else:
        result = _read(_text_bytes(text, "timecode text"), word, None)
    return result if result >= 0 else _count_or_raise(result, word)


def from_bcd(data: BytesLike, tctype: TypeArg, flags: FlagArg = 0) -> int:
    """The frame count of a 4-byte BCD form. The caller's bytes are not
    changed: the C call, which masks the flags in what it reads, gets a
    copy."""
    word = _word(_bcd_words, FMT_BCD, tctype, flags)
    if data.__class__ is not bytes or len(data) != 4:
        data = _four_bytes(data, "BCD form")
    try:
        buffer = _local.four
    except AttributeError:
        buffer = _new_buffers().four
    buffer.raw = data
    result = _read(buffer, word, None)
    return result if result >= 0 else _count_or_raise(result, word)


def from_bytes(data: BytesLike, tctype: TypeArg, flags: FlagArg = 0) -> int:
    """The frame count of a 4-byte byte form.

    >>> from_bytes(bytes([1, 2, 3, 4]), Type.NDF)
    111694
    """
    word = _word(_bytes_words, FMT_BYTES, tctype, flags)
    if data.__class__ is not bytes or len(data) != 4:
        data = _four_bytes(data, "byte form")
    result = _read(data, word, None)
    return result if result >= 0 else _count_or_raise(result, word)


def from_packed(packed: int, tctype: TypeArg, flags: FlagArg = 0) -> int:
    """The frame count of a packed word."""
    word = _word(_packed_words, FMT_PACKED, tctype, flags)
    if packed.__class__ is not int or not 0 <= packed <= 0xFFFFFFFF:
        u32_arg(packed, "packed word")
    try:
        b = _local.word
    except AttributeError:
        b = _new_buffers().word
    b.value = packed
    result = _read(_local.word_ref, word, None)
    return result if result >= 0 else _count_or_raise(result, word)


# Text helpers.

def add_colons(digits: Union[str, bytes], tctype: TypeArg,
               flags: FlagArg = 0) -> str:
    """The digits with separators between pairs counted from the end.

    >>> add_colons("01020304", Type.DF)
    '01:02:03;04'
    """
    data = _text_bytes(digits, "digits")
    n = data.find(b"\0")
    n = len(data) if n < 0 else n
    size = max(n + (n - 1) // 2 + 1 if n else 1, 12)
    out = ctypes.create_string_buffer(size)
    _c.add_colons(out, data, _word(_plain_words, None, tctype, flags))
    return out.value.decode("latin-1")


def userbits_to_text(userbits: int) -> str:
    """User bits as eight upper-case hex digits.

    >>> userbits_to_text(0x0123abcd)
    '0123ABCD'
    """
    out = ctypes.create_string_buffer(USERBITS_SIZE)
    _c.userbits_write(u32_arg(userbits, "user bits"), 0, out)
    return out.value.decode("latin-1")


def userbits_from_text(text: Union[str, bytes]) -> int:
    """User bits from hex text: an optional 0x, then up to 8 characters of
    which non-hex ones are skipped.

    >>> hex(userbits_from_text("0x12 34"))
    '0x1234'
    """
    data = _text_bytes(text, "user-bits text")[:_USERBITS_READ]
    return _c.userbits_read(data, 0, None)


for _public in (Type, Flag, TcconvError, NoCountError):
    _public.__module__ = "tcconv"
