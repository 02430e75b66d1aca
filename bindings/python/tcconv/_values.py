"""Timecode values: strict validation, arithmetic within a day, real time
and conversion between rates, all over the C calls.

    >>> from tcconv import Timecode
    >>> t = Timecode.parse("00:59:58;00", "df")
    >>> t
    Timecode(107832, 'df')
    >>> str(t + 130), Timecode.parse("01:00:02;10", "df") - t
    ('01:00:02;10', 130)
    >>> str(Timecode(0, "df") - 1)
    '23:59:59;29'
    >>> str(Timecode.parse("01:00:00.00", "pal").convert("df"))
    '01:00:00;00'
    >>> Timecode.parse("00:01:00;00", "df")
    Traceback (most recent call last):
    ...
    tcconv.InvalidTimecodeError: 00:01:00;00 is skipped in df; the next label is 00:01:00;02
"""

from fractions import Fraction
from typing import Dict, NamedTuple, Optional, Tuple, Union, overload

from . import _calls
from ._calls import (FMT_BCD, FMT_BYTES, FMT_PACKED, FMT_TEXT, TYPE_NAMES,
                     BytesLike, Flag, Type, TypeArg)

_c = _calls._c
_c_write = _c.write
_c_read = _c.read
_local = _calls._local
_new_buffers = _calls._new_buffers

_SEPARATORS = int(Flag.SEPARATORS)
_FULL = int(Flag.FULL)
_SUFFIX = int(Flag.SUFFIX)
_COLONS = int(Flag.COLONS)
_BCD_DROP = int(Flag.BCD_DROP_BIT)
_BCD_COLOR = int(Flag.BCD_COLOR_BIT)

# Characters the C text reader takes as naming a type, for the reasons.
_SEPARATOR_MARKS = {"-": "film", ".": "pal", ";": "df", "_": "film2398",
                    "+": "df2398"}
_LETTER_MARKS = {"F": "film", "N": "ndf", "D": "df", "P": "pal",
                 "p": "pal50", "d": "df5994", "n": "ndf60", "0": "hundredths",
                 "I": "irig", "f": "film2398", "t": "df2398"}
_DIGITS = frozenset("0123456789")


class InvalidTimecodeError(ValueError):
    """A timecode that is not a valid label (or binary form) of its type.
    ``reason`` says why, ``text`` holds what was given."""

    def __init__(self, reason: str, text: object = None) -> None:
        super().__init__(reason)
        self.reason = reason
        self.text = text


class BcdFlags(NamedTuple):
    """The drop-frame and color-frame flags of a BCD form's first byte."""
    drop: bool
    color: bool


class _Info:
    """Facts of one type that has a frame count, and its words."""
    __slots__ = ("type", "code", "name", "labels", "num", "den", "dropped",
                 "separator", "letter", "maximum", "day", "words", "full",
                 "text", "separator_byte", "letter_byte", "shape",
                 "label_shape",
                 "bcd", "bytes", "packed", "frames_range")

    def __init__(self, tctype: Type, labels: int, num: int, den: int,
                 dropped: int, separator: str, letter: Optional[str]) -> None:
        self.type = tctype
        self.code = int(tctype)
        self.name = TYPE_NAMES[tctype]
        self.labels = labels
        self.num, self.den = num, den
        self.dropped = dropped
        self.separator = separator
        self.letter = letter
        # The day of labels ends at the earlier of the library's day and
        # 24:00:00 as the reader counts it: for df2398 24 hours of labels
        # hold 2071872 frames, short of the library's 2073600, whose last
        # 1728 counts would be written with hours 24. For every other type
        # the two agree, or the reader's midnight lies later (df5994b).
        midnight = _c.read(f"24:00:00{separator}00".encode("latin-1"),
                           self.code | FMT_TEXT, None)
        self.day = min(_c.maximum(self.code) + 1, midnight)
        self.maximum = self.day - 1
        text = self.code | FMT_TEXT
        # Indexed by short, suffix, colons and digits as bits 0-3.
        self.words = tuple(
            text | (0 if i & 1 else _FULL) | (_SUFFIX if i & 2 else 0)
            | (_COLONS if i & 4 else 0) | (0 if i & 8 else _SEPARATORS)
            for i in range(16))
        self.full = self.words[0]
        self.text = text
        self.separator_byte = ord(separator)
        self.letter_byte = ord(letter) if letter else -1
        # Maps digits to 'D' and keeps ':' and the separator, so that a
        # label of the type has the shape DD:DD:DD<sep>DD.
        self.shape = bytes(
            68 if 48 <= b <= 57 else b if b in (58, self.separator_byte)
            else 63 for b in range(256))
        self.label_shape = f"DD:DD:DD{separator}DD".encode()
        self.bcd = self.code | FMT_BCD
        self.bytes = self.code | FMT_BYTES
        self.packed = self.code | FMT_PACKED
        self.frames_range = f"00-{labels - 1:02d}"


# Labels per second, real rate, labels dropped at the start of most
# minutes (df2398 drops by its own rule), separator and type letter.
_INFOS = [
    _Info(Type.FILM, 24, 24, 1, 0, "-", "F"),
    _Info(Type.NDF, 30, 30000, 1001, 0, ":", "N"),
    _Info(Type.DF, 30, 30000, 1001, 2, ";", "D"),
    _Info(Type.PAL, 25, 25, 1, 0, ".", "P"),
    _Info(Type.PAL_720P, 50, 50, 1, 0, ".", "p"),
    _Info(Type.DF_720P, 60, 60000, 1001, 4, ";", "d"),
    # Written with 4 labels dropped and read with 2, so that most of its
    # labels read back as another count and few pass the strict check.
    _Info(Type.DF_720P_B, 60, 60000, 1001, 4, ";", None),
    _Info(Type.NDF_720P, 60, 60, 1, 0, ":", "n"),
    _Info(Type.HUNDREDTHS, 100, 100, 1, 0, "^", "0"),
    _Info(Type.FILM_2398, 24, 24000, 1001, 0, "_", "f"),
    _Info(Type.FILM_2398_DF, 24, 24000, 1001, 0, "+", "t"),
]
_DF2398 = int(Type.FILM_2398_DF)
_COLONS_SHAPE = b"DD:DD:DD:DD"

# Every accepted spelling of a type: the Type, its int code, its name.
_BY_KEY: Dict[object, _Info] = {}
for _info in _INFOS:
    _BY_KEY[_info.type] = _BY_KEY[_info.code] = _BY_KEY[_info.name] = _info
_BY_CODE = {info.code: info for info in _INFOS}
_KEY_KINDS = frozenset((Type, int, str))


def _info_of(tctype: object, what: str = "type") -> _Info:
    if type(tctype) in _KEY_KINDS:
        info = _BY_KEY.get(tctype)
        if info is not None:
            return info
    return _slow_info(tctype, what)


def _slow_info(tctype: object, what: str) -> _Info:
    if isinstance(tctype, str):
        if tctype == "irig":
            raise ValueError("irig has no frame count")
        raise ValueError(f"{what} {tctype!r} is not a type name: expected "
                         + ", ".join(info.name for info in _INFOS))
    if isinstance(tctype, (bool, Flag)) or not isinstance(tctype, int):
        raise TypeError(f"{what} must be a Type, a type code or a type name, "
                        f"not {type(tctype).__name__}")
    if tctype == Type.IRIG:
        raise ValueError("irig has no frame count")
    info = _BY_CODE.get(int(tctype))
    if info is None:
        raise ValueError(f"{what} {int(tctype)} is not a type code")
    return info


def _is_irig(tctype: object) -> bool:
    if isinstance(tctype, str):
        return tctype == "irig"
    return (isinstance(tctype, int) and not isinstance(tctype, (bool, Flag))
            and tctype == Type.IRIG)


def _text_of(text: object) -> str:
    if type(text) is str:
        return text
    if isinstance(text, (bytes, bytearray, memoryview)):
        return bytes(text).decode("latin-1")
    if isinstance(text, str):
        return str(text)
    raise TypeError(f"text must be str or bytes, not {type(text).__name__}")


def _write(count: int, word: int) -> str:
    try:
        out = _local.text
    except AttributeError:
        out = _new_buffers().text
    _c_write(count, word, out)
    return out.value.decode()


def _read(text: str, word: int) -> int:
    return _c.read(text.encode("latin-1"), word, None)


def _check(text: str, info: _Info, colons: bool, digits: bool
           ) -> Tuple[Optional[str], int]:
    """(reason, count): the reason is None when the text is a valid label,
    and the count is then its count."""
    # The common case, a separated label in ASCII with the type's marks,
    # decided on its bytes. A text that the C writer writes back exactly
    # has minutes, seconds and frames in range and is not a skipped label
    # (only hours can pass 23: df2398's day runs past 24 hours of labels),
    # so the other steps before the read-back matter only when it fails;
    # the full path then finds the first reason.
    n = len(text)
    if (n == 11 or n == 13) and text.isascii():
        raw = text.encode()
        shape = raw[:11].translate(info.shape)
        if shape == info.label_shape:
            word = info.full
        elif colons and shape == _COLONS_SHAPE:
            word = info.full | _COLONS
        else:
            return _check_fully(text, info, colons, digits)
        if n == 13:
            if raw[11] != 32 or raw[12] != info.letter_byte:
                return _check_fully(text, info, colons, digits)
            word |= _SUFFIX
        count = _c_read(raw, info.text, None)
        try:
            out = _local.text
        except AttributeError:
            out = _new_buffers().text
        _c_write(count, word, out)
        written = out.value
        hours = raw[0] * 10 + raw[1] - 528
        if written == raw and count <= info.maximum and hours < 24:
            return None, count
        minutes = raw[3] * 10 + raw[4] - 528
        seconds = raw[6] * 10 + raw[7] - 528
        frames = raw[9] * 10 + raw[10] - 528
        if (raw[0] * 10 + raw[1] - 528 < 24 and minutes < 60
                and seconds < 60 and frames < info.labels
                and not (info.dropped and minutes % 10 and seconds == 0
                         and frames < info.dropped)
                and info.code != _DF2398):
            return (f"{text} reads as count {count}, which is written "
                    f"{written.decode()}"), 0
    return _check_fully(text, info, colons, digits)


def _check_fully(text: str, info: _Info, colons: bool, digits: bool
                 ) -> Tuple[Optional[str], int]:
    name = info.name
    sep = info.separator
    n = len(text)
    suffix = None
    body = text
    if n >= 2 and text[-2] == " ":
        suffix = text[-1]
        body = text[:-2]
    m = len(body)
    ds = _DIGITS
    if (m == 11 and body[0] in ds and body[1] in ds and body[3] in ds
            and body[4] in ds and body[6] in ds and body[7] in ds
            and body[9] in ds and body[10] in ds and body[2] not in ds
            and body[5] not in ds and body[8] not in ds):
        separated = True
        first = 9
    elif digits and m == 8 and all(c in ds for c in body):
        separated = False
        first = 6
    else:
        return (f"not a full label: expected HH:MM:SS{sep}FF"
                + (" or HHMMSSFF" if digits else "")), 0

    word = info.full
    if separated:
        if body[2] != ":":
            return f"expected ':' after the hours, got '{body[2]}'", 0
        if body[5] != ":":
            return f"expected ':' after the minutes, got '{body[5]}'", 0
        third = body[8]
        if third != sep:
            if not (colons and third == ":"):
                mark = _SEPARATOR_MARKS.get(third)
                if mark is not None:
                    return f"type mark '{third}' names {mark}, not {name}", 0
                return (f"expected '{sep}' before the frames of {name}, "
                        f"got '{third}'"
                        + (" (':' only in the colons form)"
                           if third == ":" else "")), 0
            word |= _COLONS
        hours, minutes = int(body[0:2]), int(body[3:5])
        seconds, frames = int(body[6:8]), int(body[9:11])
    else:
        word &= ~_SEPARATORS
        hours, minutes = int(body[0:2]), int(body[2:4])
        seconds, frames = int(body[4:6]), int(body[6:8])

    if suffix is not None:
        if info.letter is None:
            return f"{name} has no type letter to follow the label", 0
        if suffix != info.letter:
            mark = _LETTER_MARKS.get(suffix)
            if mark is not None:
                return f"type letter '{suffix}' names {mark}, not {name}", 0
            return (f"expected the type letter '{info.letter}' of {name}, "
                    f"got '{suffix}'"), 0
        word |= _SUFFIX

    if hours > 23:
        return f"hours {hours:02d} out of range 00-23 for {name}", 0
    if minutes > 59:
        return f"minutes {minutes:02d} out of range 00-59 for {name}", 0
    if seconds > 59:
        return f"seconds {seconds:02d} out of range 00-59 for {name}", 0
    if frames >= info.labels:
        return (f"frames {frames:02d} out of range {info.frames_range} "
                f"for {name}"), 0

    if info.dropped:
        if minutes % 10 and seconds == 0 and frames < info.dropped:
            return (f"{text} is skipped in {name}; the next label is "
                    f"{text[:first]}{info.dropped:02d}{text[first + 2:]}"), 0
    elif info.code == _DF2398:
        index = ((hours * 60 + minutes) * 60 + seconds) * 24 + frames
        if index % 1200 == 1199:
            following = _write(_read(text, info.code | FMT_TEXT), word)
            return (f"{text} is skipped in {name}; the next label is "
                    f"{following}"), 0

    count = _c.read(text.encode(), info.code | FMT_TEXT, None)
    written = _write(count, word)
    if written != text or count > info.maximum:
        return f"{text} reads as count {count}, which is written {written}", 0
    return None, count


def check_label(text: Union[str, bytes], tctype: TypeArg, *,
                colons: bool = False, digits: bool = False) -> Optional[str]:
    """Why the text is not a valid label of the type, or None when it is.

    >>> check_label("01:00:00;00", "df") is None
    True
    >>> check_label("01:61:00;00", "df")
    'minutes 61 out of range 00-59 for df'
    >>> check_label("01:00:00:00", "df")
    "expected ';' before the frames of df, got ':' (':' only in the colons form)"
    >>> check_label("01000000", "df", digits=True) is None
    True
    """
    info = _BY_KEY.get(tctype) if tctype.__class__ in _KEY_KINDS else None
    if info is None:
        if _is_irig(tctype):
            return "irig has no frame count"
        info = _slow_info(tctype, "type")
    return _check(text if type(text) is str else _text_of(text), info,
                  colons, digits)[0]


def is_valid(text: Union[str, bytes], tctype: TypeArg, *,
             colons: bool = False, digits: bool = False) -> bool:
    """Whether the text is a valid label of the type.

    >>> is_valid("00:01:00;02", "df"), is_valid("00:01:00;00", "df")
    (True, False)
    """
    return check_label(text, tctype, colons=colons, digits=digits) is None


RateArg = Union[int, Fraction, str]


def rate(tctype: TypeArg) -> Fraction:
    """The real rate of the type in frames per second.

    >>> rate("df"), rate(Type.PAL)
    (Fraction(30000, 1001), Fraction(25, 1))
    """
    info = _info_of(tctype)
    return Fraction(info.num, info.den)


def _rate_terms(value: object, what: str, info: _Info) -> Tuple[int, int]:
    if value is None:
        return info.num, info.den
    if type(value) is int and value > 0:
        return value, 1
    if isinstance(value, bool):
        raise TypeError(f"{what} must be an int, a Fraction or 'N/D', "
                        "not bool")
    if isinstance(value, str):
        num_text, slash, den_text = value.partition("/")
        try:
            if not num_text.strip().isdigit() or (
                    slash and not den_text.strip().isdigit()):
                raise ValueError
            num = int(num_text)
            den = int(den_text) if slash else 1
        except ValueError:
            raise ValueError(f"{what} {value!r} is not N or N/D") from None
        value = Fraction(num, den) if den else None
        if value is None:
            raise ValueError(f"{what} {num_text}/{den_text} divides by zero")
    if isinstance(value, (int, Fraction)):
        if value <= 0:
            raise ValueError(f"{what} {value} is not positive")
        value = Fraction(value)
        return value.numerator, value.denominator
    raise TypeError(f"{what} must be an int, a Fraction or 'N/D', not "
                    f"{type(value).__name__}")


_ROUNDINGS = ("nearest", "down", "up")


def _mix_error(a: "Timecode", b: "Timecode") -> TypeError:
    return TypeError(f"values of different types do not mix: "
                     f"{a._info.name} and {b._info.name}")


def _new(count: int, info: _Info) -> "Timecode":
    t = object.__new__(Timecode)
    t._count = count
    t._info = info
    return t


class Timecode:
    """A frame count within one day of a type: immutable and hashable.

    ``Timecode(count, type)`` takes a count from 0 to the type's last
    count; ``type`` is a ``Type``, a type code or a type name.

    >>> t = Timecode(107892, Type.DF)
    >>> t.count, t.type, t.seconds
    (107892, <Type.DF: 4>, Fraction(8999991, 2500))
    >>> t.format(suffix=True), t.format(short=True, digits=True)
    ('01:00:00;00 D', '1000000')
    """

    __slots__ = ("_count", "_info")
    _count: int
    _info: _Info

    def __init__(self, count: int, type: TypeArg) -> None:
        info = _info_of(type)
        if count.__class__ is not int:
            count = _count_arg(count)
        if not 0 <= count <= info.maximum:
            raise ValueError(f"count {count} out of range 0-{info.maximum} "
                             f"for {info.name}")
        self._count = count
        self._info = info

    @classmethod
    def parse(cls, text: Union[str, bytes], type: TypeArg,
              strict: bool = True, *, colons: bool = False,
              digits: bool = False) -> "Timecode":
        """The value of a label. Strict (the default): only a valid label
        of the type, else InvalidTimecodeError with the reason. Lenient:
        whatever count the C reader reads, wrapped into the day.

        >>> Timecode.parse("01:61:00;00", "df", strict=False)
        Timecode(217582, 'df')
        """
        if _is_irig(type):
            raise InvalidTimecodeError("irig has no frame count", text)
        info = _info_of(type)
        if strict:
            reason, count = _check(_text_of(text), info, bool(colons),
                                   bool(digits))
            if reason is not None:
                raise InvalidTimecodeError(reason, text)
            return _new(count, info)
        count = _calls.from_text(text, info.code)
        return _new(count % info.day, info)

    @property
    def count(self) -> int:
        """The frame count, 0 to the type's last count."""
        return self._count

    @property
    def type(self) -> Type:
        """The type."""
        return self._info.type

    def __str__(self) -> str:
        try:
            out = _local.text
        except AttributeError:
            out = _new_buffers().text
        _c_write(self._count, self._info.full, out)
        return out.value.decode()

    def format(self, *, short: bool = False, suffix: bool = False,
               colons: bool = False, digits: bool = False) -> str:
        """The label: all four fields with separators unless short or
        digits asks otherwise; suffix adds the type letter, colons puts
        ':' before the frames."""
        i = ((1 if short else 0) | (2 if suffix else 0)
             | (4 if colons else 0) | (8 if digits else 0))
        return _write(self._count, self._info.words[i])

    def __repr__(self) -> str:
        return f"Timecode({self._count}, {self._info.name!r})"

    def __reduce__(self) -> Tuple[object, Tuple[int, str]]:
        return Timecode, (self._count, self._info.name)

    def __hash__(self) -> int:
        return hash((self._info.code, self._count))

    def __eq__(self, other: object) -> bool:
        if other.__class__ is Timecode:
            return (self._count == other._count  # type: ignore[attr-defined]
                    and self._info is other._info)  # type: ignore[attr-defined]
        return NotImplemented

    def _order(self, other: object) -> Optional[int]:
        if other.__class__ is not Timecode:
            return None
        if self._info is not other._info:  # type: ignore[attr-defined]
            raise _mix_error(self, other)  # type: ignore[arg-type]
        return other._count  # type: ignore[attr-defined]

    def __lt__(self, other: "Timecode") -> bool:
        c = self._order(other)
        if c is None:
            return NotImplemented
        return self._count < c

    def __le__(self, other: "Timecode") -> bool:
        c = self._order(other)
        if c is None:
            return NotImplemented
        return self._count <= c

    def __gt__(self, other: "Timecode") -> bool:
        c = self._order(other)
        if c is None:
            return NotImplemented
        return self._count > c

    def __ge__(self, other: "Timecode") -> bool:
        c = self._order(other)
        if c is None:
            return NotImplemented
        return self._count >= c

    def __add__(self, other: Union[int, "Timecode"]) -> "Timecode":
        """Plus frames, or plus another value's count: wrapped into the
        day."""
        if other.__class__ is int:
            n = other
        elif isinstance(other, Timecode):
            n = other._count
            if other._info is not self._info:
                raise _mix_error(self, other)
        elif isinstance(other, int) and not isinstance(other, bool):
            n = int(other)
        else:
            return NotImplemented
        info = self._info
        return _new((self._count + n) % info.day, info)

    __radd__ = __add__

    @overload
    def __sub__(self, other: int) -> "Timecode": ...

    @overload
    def __sub__(self, other: "Timecode") -> int: ...

    def __sub__(self, other: Union[int, "Timecode"]
                ) -> Union[int, "Timecode"]:
        """Minus frames: a value, wrapped into the day. Minus a value of
        the same type: the signed number of frames from it to this one."""
        if type(other) is int:
            info = self._info
            return _new((self._count - other) % info.day, info)
        if isinstance(other, Timecode):
            if other._info is not self._info:
                raise _mix_error(self, other)
            return self._count - other._count
        if isinstance(other, int) and not isinstance(other, bool):
            info = self._info
            return _new((self._count - int(other)) % info.day, info)
        return NotImplemented

    @property
    def seconds(self) -> Fraction:
        """The real time from midnight in seconds, exact."""
        info = self._info
        return Fraction(self._count * info.den, info.num)

    def convert(self, type: TypeArg, rounding: str = "nearest",
                rate: Optional[RateArg] = None,
                to_rate: Optional[RateArg] = None) -> "Timecode":
        """The value of another type at the same real time, rounded to the
        nearest frame (halves up), down or up, wrapped into its day. rate
        and to_rate replace the real rate of the source and the target
        (an int, a Fraction or 'N/D').

        >>> df = Timecode(107892, "df")
        >>> str(df.convert("pal")), str(df.convert("pal", "down"))
        ('01:00:00.00', '00:59:59.24')
        >>> Timecode(108000, "ndf").convert("ndf60", rate=30).count
        216000
        """
        target = _info_of(type)
        if rounding.__class__ is not str:
            raise TypeError("rounding must be 'nearest', 'down' or 'up', not "
                            + rounding.__class__.__name__)
        if rounding not in _ROUNDINGS:
            raise ValueError(f"rounding {rounding!r} is not 'nearest', 'down' "
                             "or 'up'")
        info = self._info
        from_num, from_den = _rate_terms(rate, "rate", info)
        to_num, to_den = _rate_terms(to_rate, "to_rate", target)
        p = self._count * from_den * to_num
        q = from_num * to_den
        if rounding == "nearest":
            count = (2 * p + q) // (2 * q)
        elif rounding == "down":
            count = p // q
        else:
            count = -(-p // q)
        return _new(count % target.day, target)

    # Binary forms, written and read through the C calls.

    def to_bcd(self, drop: bool = False, color: bool = False) -> bytes:
        """The BCD form, with the drop-frame and color-frame flags when
        asked.

        >>> Timecode(111694, "ndf").to_bcd(color=True)
        b'\\x81\\x02\\x03\\x04'
        """
        word = (self._info.bcd | (_BCD_DROP if drop else 0)
                | (_BCD_COLOR if color else 0))
        return _four(self._count, word)

    @classmethod
    def from_bcd(cls, data: BytesLike, type: TypeArg, strict: bool = True
                 ) -> Tuple["Timecode", BcdFlags]:
        """The value of a BCD form and the flags of its first byte. The
        caller's bytes are never changed.

        >>> Timecode.from_bcd(b"\\xc1\\x00\\x00\\x00", "df")
        (Timecode(107892, 'df'), BcdFlags(drop=True, color=True))
        """
        info = _info_of(type)
        given = _calls._four_bytes(data, "BCD form")
        count = _calls.from_bcd(given, info.code)
        flags = BcdFlags(bool(given[0] & 0x40), bool(given[0] & 0x80))
        if strict:
            written = _four(count, info.bcd)
            if count > info.maximum or written != bytes(
                    (given[0] & 0x3F,)) + given[1:]:
                raise InvalidTimecodeError(
                    f"BCD bytes {_hex(given)} read as count {count}, which "
                    f"is written {_hex(written)}", data)
            return _new(count, info), flags
        return _new(count % info.day, info), flags

    def to_bytes(self) -> bytes:
        """The byte form: one binary byte per field, hours first.

        >>> Timecode(111694, "ndf").to_bytes()
        b'\\x01\\x02\\x03\\x04'
        """
        return _four(self._count, self._info.bytes)

    @classmethod
    def from_bytes(cls, data: BytesLike, type: TypeArg, strict: bool = True
                   ) -> "Timecode":
        """The value of a byte form.

        >>> Timecode.from_bytes(bytes([1, 0, 0, 0]), "df")
        Timecode(107892, 'df')
        >>> Timecode.from_bytes(bytes([1, 61, 0, 0]), "df")
        Traceback (most recent call last):
        ...
        tcconv.InvalidTimecodeError: bytes 01 3D 00 00 read as count 1, which is written 00 00 00 01
        """
        info = _info_of(type)
        given = _calls._four_bytes(data, "byte form")
        count = _calls.from_bytes(given, info.code)
        if strict:
            written = _four(count, info.bytes)
            if count > info.maximum or written != given:
                raise InvalidTimecodeError(
                    f"bytes {_hex(given)} read as count {count}, which is "
                    f"written {_hex(written)}", data)
            return _new(count, info)
        return _new(count % info.day, info)

    def to_packed(self) -> int:
        """The packed word (the unshifted layout).

        >>> hex(Timecode(111694, "ndf").to_packed())
        '0x850c4'
        """
        return _calls.to_packed(self._count, self._info.code)

    @classmethod
    def from_packed(cls, packed: int, type: TypeArg, strict: bool = True
                    ) -> "Timecode":
        """The value of a packed word. Strict: the bits of the layout must
        be those the count is written with (the marker bit 12 and bits
        24-31 are not part of it)."""
        info = _info_of(type)
        count = _calls.from_packed(packed, info.code)
        if strict:
            written = _calls.to_packed(count, info.code)
            if count > info.maximum or (written ^ packed) & 0x00FFEFFF:
                raise InvalidTimecodeError(
                    f"packed word 0x{packed:08X} read as count {count}, "
                    f"which is written 0x{written:08X}", packed)
            return _new(count, info)
        return _new(count % info.day, info)


def _count_arg(count: object) -> int:
    if isinstance(count, bool) or not isinstance(count, int):
        raise TypeError(f"count must be an int, not {type(count).__name__}")
    return int(count)


def _four(count: int, word: int) -> bytes:
    try:
        out = _local.four
    except AttributeError:
        out = _new_buffers().four
    _c_write(count, word, out)
    return out.raw


def _hex(data: bytes) -> str:
    return " ".join(f"{b:02X}" for b in data)


for _public in (InvalidTimecodeError, BcdFlags, Timecode):
    _public.__module__ = "tcconv"
