"""Timecode, duration and time-range values. The rules are the core's
(tcconv._core.TimecodeBase, DurationBase and TimeRangeBase): the classes
here add the Python idiom, a repr that reads back, pickling, JSON, the
real time as a Fraction and rate arguments as ints, Fractions or 'N/D'.
Their methods are set on the core's types, which are the package's
classes: a value is then one small object that the cycle collector does
not track, as it would an instance of a class made here.

    >>> from tcconv import Timecode
    >>> t = Timecode.parse("00:59:58;00", "df")
    >>> t
    Timecode(107832, 'df')
    >>> str(t + 130), Timecode.parse("01:00:02;10", "df") - t
    ('01:00:02;10', Duration(130, 'df'))
    >>> str(Timecode(0, "df") - 1)
    '23:59:59;29'
    >>> str(Timecode.parse("01:00:00.00", "pal").convert("df"))
    '01:00:00;00'
    >>> Timecode.parse("00:01:00;00", "df")
    Traceback (most recent call last):
    ...
    tcconv.InvalidTimecodeError: 00:01:00;00 is skipped in df; the next label is 00:01:00;02
"""

import json
from decimal import Decimal
from fractions import Fraction
from typing import (TYPE_CHECKING, Any, Dict, Iterator, Mapping, Optional,
                    Tuple, Union)

from . import _core
from ._enums import Fields

if TYPE_CHECKING:
    # Type checkers see each class as derived from the core's type whose
    # methods it adds to.
    _TimecodeCore = _core.TimecodeBase
    _DurationCore = _core.DurationBase
    _TimeRangeCore = _core.TimeRangeBase
else:
    _TimecodeCore = _DurationCore = _TimeRangeCore = object

TypeArg = Union[int, float, str]
RateArg = Union[int, Fraction, float, Decimal, str]
SecondsArg = Union[int, Fraction, Decimal, float]

def rate(tctype: TypeArg) -> Fraction:
    """The real rate of the type in frames per second.

    >>> from tcconv import Type
    >>> rate("df"), rate(Type.PAL), rate("23.976")
    (Fraction(30000, 1001), Fraction(25, 1), Fraction(24000, 1001))
    """
    # The value refuses a type without a frame count and reads a number
    # as a type.
    return Fraction(*_core.type_facts(_core.TimecodeBase(0, tctype).type)
                    ["rate"])


def _rate_terms(value: object) -> Tuple[int, int]:
    """(num, den) of a rate argument, read by the core: an int or a
    Fraction is handed over as its text N or N/D, a str as it is, a float
    or a Decimal as a float."""
    if isinstance(value, bool):
        raise TypeError("rate must be an int, a Fraction, a float or "
                        "'N/D', not bool")
    if isinstance(value, (int, Fraction)):
        value = str(value)
    elif isinstance(value, Decimal):
        value = float(value)
    elif not isinstance(value, (str, float)):
        raise TypeError("rate must be an int, a Fraction, a float or "
                        f"'N/D', not {type(value).__name__}")
    return _core._rate(value)


def _optional_rate(value: object) -> Optional[Tuple[int, int]]:
    return None if value is None else _rate_terms(value)


def _rounding(rounding: object) -> int:
    return _core._rounding(rounding)


def _seconds_arg(seconds: object) -> Union[float, Tuple[int, int]]:
    """The seconds as the core reads them: a float as it is, any other
    number as the (num, den) of its exact value; a Decimal NaN or
    infinity as the float of it, which the core refuses."""
    if isinstance(seconds, float):
        return seconds
    if isinstance(seconds, bool) or not isinstance(
            seconds, (int, Fraction, Decimal)):
        raise TypeError("seconds must be an int, a Fraction, a Decimal or a "
                        f"float, not {type(seconds).__name__}")
    if isinstance(seconds, Decimal) and not seconds.is_finite():
        return float("nan") if seconds.is_nan() else float(seconds)
    exact = Fraction(seconds)  # exact for every finite Decimal
    return exact.numerator, exact.denominator


def _json_fields(data: object, key: str, noun: str, what: str
                 ) -> Tuple[str, str]:
    """(text, type name) of a value's JSON object {key: text, "type":
    name}, given as a mapping or as JSON text; noun names the value in
    messages ("timecode"), what the text ("a label")."""
    if isinstance(data, (str, bytes, bytearray)):
        try:
            data = json.loads(data)
        except RecursionError:
            # Nesting too deep for the reader is no value's object.
            raise ValueError(f"the JSON text nests too deeply to be a {noun}'s "
                             "object") from None
    if not isinstance(data, Mapping):
        raise TypeError("from_json takes a mapping or JSON text of an "
                        f"object, not {type(data).__name__}")
    missing = [k for k in (key, "type") if k not in data]
    if missing:
        raise ValueError(f"a {noun}'s JSON object needs "
                         + " and ".join(repr(k) for k in missing))
    text, tctype = data[key], data["type"]
    if not isinstance(text, str):
        raise TypeError(f"the JSON object's \"{key}\" must be {what} "
                        f"string, not {type(text).__name__}")
    if not isinstance(tctype, str):
        raise TypeError("the JSON object's \"type\" must be a type name "
                        f"string, not {type(tctype).__name__}")
    return text, tctype


class Timecode(_TimecodeCore):
    """A frame count within one day of a type: immutable and hashable.

    ``Timecode(count, type)`` takes a count from 0 to the type's last
    count; ``Timecode(label, type)`` reads a label strictly, as
    ``Timecode.parse`` does. ``type`` is a ``Type``, a type code or a
    spelling: a name in any case or a rate ("29.97", "25", "23.976").

    >>> from tcconv import Type
    >>> t = Timecode(107892, Type.DF)
    >>> t.count, t.type, t.seconds
    (107892, <Type.DF: 4>, Fraction(8999991, 2500))
    >>> t.format(suffix=True), t.format(short=True, digits=True)
    ('01:00:00;00 D', '1000000')
    >>> Timecode("01:00:00;00", "DF") == t, int(t), f"[{t:>13}]"
    (True, 107892, '[  01:00:00;00]')
    >>> t + "00:00:10;00", t - 30
    (Timecode(108192, 'df'), Timecode(107862, 'df'))
    """

    __slots__ = ()

    def __repr__(self) -> str:
        return f"Timecode({self.count}, {self._name!r})"

    def __reduce__(self) -> Tuple[object, Tuple[int, str]]:
        return Timecode, (self.count, self._name)

    def __format__(self, format_spec: str) -> str:
        """Pads and aligns the label as format() does a str."""
        return format(str(self), format_spec)

    @property
    def seconds(self) -> Fraction:
        """The real time from midnight in seconds, exact."""
        return Fraction(*self._seconds())

    def to_json(self) -> Dict[str, str]:
        """The value as a JSON object, which from_json reads back.

        >>> import json
        >>> json.dumps(Timecode(107892, "df").to_json())
        '{"timecode": "01:00:00;00", "type": "df"}'
        """
        return {"timecode": str(self), "type": self._name}

    @classmethod
    def from_json(cls, data: Union[Mapping[str, Any], str, bytes]
                  ) -> "Timecode":
        """The value of a JSON object {"timecode": label, "type": type}, as
        a mapping or as JSON text; the label is read strictly. Any other
        form (no object, a count or a code where a string belongs) is a
        TypeError; text that is no JSON, a missing key, an unknown type or
        a label that is not valid is a ValueError (InvalidTimecodeError for
        the label).

        >>> Timecode.from_json('{"timecode": "01:00:00;00", "type": "df"}')
        Timecode(107892, 'df')
        """
        return cls(*_json_fields(data, "timecode", "timecode", "a label"))

    @classmethod
    def from_seconds(cls, seconds: SecondsArg, type: TypeArg, *,
                     rounding: str = "nearest",
                     rate: Optional[RateArg] = None) -> "Timecode":
        """The frame of the type at a real time from midnight, at its real
        rate or at rate, rounded to the nearest frame (halves up), down or
        up, wrapped into the day. The seconds are taken exactly: an int,
        a Fraction, a Decimal or a float (the float's exact value).

        >>> Timecode.from_seconds(3603.6, "ndf")
        Timecode(108000, 'ndf')
        >>> Timecode.from_seconds(Fraction(1, 48), "film", rounding="down")
        Timecode(0, 'film')
        """
        way = _rounding(rounding)
        terms = _optional_rate(rate)
        return cls._from_seconds(_seconds_arg(seconds), type, way, terms)

    def to_time_string(self, decimal: str = ".", places: int = 3, *,
                       rate: Optional[RateArg] = None) -> str:
        """The real time from midnight as clock time HH:MM:SS.mmm, at the
        type's real rate or at rate, rounded to places (0-9) decimal
        places, halves up; decimal="," gives the form of subtitle files.

        >>> t = Timecode(108000, "ndf")
        >>> t.to_time_string(), t.to_time_string(",", 1), t.to_time_string(rate=30)
        ('01:00:03.600', '01:00:03,6', '01:00:00.000')
        """
        return self._to_time_string(decimal, places, _optional_rate(rate))

    @classmethod
    def from_time_string(cls, text: str, type: TypeArg, *,
                         rounding: str = "nearest",
                         rate: Optional[RateArg] = None) -> "Timecode":
        """The frame of the type at a clock time HH:MM:SS, with '.' or ','
        and up to nine decimal places, as from_seconds.

        >>> Timecode.from_time_string("00:00:01,5", "29.97")
        Timecode(45, 'df')
        """
        return cls._from_time_string(text, type, _rounding(rounding),
                                     _optional_rate(rate))

    def convert(self, type: TypeArg, rounding: str = "nearest",
                rate: Optional[RateArg] = None,
                to_rate: Optional[RateArg] = None) -> "Timecode":
        """The value of another type at the same real time, rounded to the
        nearest frame (halves up), down or up, wrapped into its day. rate
        and to_rate replace the real rate of the source and the target
        (an int, a Fraction, 'N/D', or a decimal such as 23.976, which
        stands for 24000/1001).

        >>> df = Timecode(107892, "df")
        >>> str(df.convert("pal")), str(df.convert("pal", "down"))
        ('01:00:00.00', '00:59:59.24')
        >>> Timecode(108000, "ndf").convert("ndf60", rate=30).count
        216000
        """
        return self._convert(
            type, _rounding(rounding),
            _optional_rate(rate), _optional_rate(to_rate))



class Duration(_DurationCore):
    """A signed whole number of frames of a type, with no bound of a day:
    the length of a programme, the gap between two events, an offset.

    ``Duration(frames, type)`` takes any signed 64-bit number of frames;
    ``Duration(label, type)`` reads a duration label strictly, as
    ``Duration.parse`` does. ``Timecode - Timecode`` gives one, and
    ``Timecode + Duration`` moves a timecode by it within the day. A
    duration equals (and hashes as) the int of its frames.

    >>> d = Duration("34:46:26;04", "df")
    >>> d, d.frames, str(-d), d == 3751828
    (Duration(3751828, 'df'), 3751828, '-34:46:26;04', True)
    >>> a, b = Timecode("00:59:50;00", "df"), Timecode("01:00:00;00", "df")
    >>> a - b, str(b - a), int(b - a), b - a == 300
    (Duration(-300, 'df'), '00:00:10;00', 300, True)
    >>> str(a + Duration("-01:00:00;00", "df"))
    '23:59:50;00'
    >>> divmod(Duration(3751828, "df"), 10)
    (Duration(375182, 'df'), Duration(8, 'df'))
    """

    __slots__ = ()

    def __repr__(self) -> str:
        return f"Duration({self.frames}, {self._name!r})"

    def __reduce__(self) -> Tuple[object, Tuple[int, str]]:
        return Duration, (self.frames, self._name)

    def __format__(self, format_spec: str) -> str:
        """Pads and aligns the label as format() does a str."""
        return format(str(self), format_spec)

    @property
    def seconds(self) -> Fraction:
        """The real time in seconds, exact and signed."""
        return Fraction(*self._seconds(None))

    def to_json(self) -> Dict[str, str]:
        """The duration as a JSON object, which from_json reads back.

        >>> import json
        >>> json.dumps(Duration(-300, "df").to_json())
        '{"duration": "-00:00:10;00", "type": "df"}'
        """
        return {"duration": str(self), "type": self._name}

    @classmethod
    def from_json(cls, data: Union[Mapping[str, Any], str, bytes]
                  ) -> "Duration":
        """The duration of a JSON object {"duration": label, "type": type},
        as a mapping or as JSON text, errors as Timecode.from_json's.

        >>> Duration.from_json('{"duration": "100:00:00:00", "type": "pal"}')
        Duration(9000000, 'pal')
        """
        return cls(*_json_fields(data, "duration", "duration",
                                 "a duration label"))

    @classmethod
    def from_seconds(cls, seconds: SecondsArg, type: TypeArg, *,
                     rounding: str = "nearest",
                     rate: Optional[RateArg] = None) -> "Duration":
        """The frames of the type that last a real time, which may be
        negative: the magnitude is rounded to the nearest frame (halves
        up), down or up and the sign put back, so that -x gives minus what
        x gives. The seconds are taken exactly, as Timecode.from_seconds
        takes them.

        >>> Duration.from_seconds(-10, "df"), Duration.from_seconds(90000, "pal")
        (Duration(-300, 'df'), Duration(2250000, 'pal'))
        """
        way = _rounding(rounding)
        terms = _optional_rate(rate)
        return cls._from_seconds(_seconds_arg(seconds), type, way, terms)

    def to_time_string(self, decimal: str = ".", places: int = 3, *,
                       rate: Optional[RateArg] = None) -> str:
        """The real time as clock time [-]HH:MM:SS.mmm with hours past 24,
        rounded in magnitude to places (0-9) decimal places, halves up.

        >>> Duration(-2589408, "df").to_time_string()
        '-24:00:02.592'
        """
        return self._to_time_string(decimal, places, _optional_rate(rate))

    @classmethod
    def from_time_string(cls, text: str, type: TypeArg, *,
                         rounding: str = "nearest",
                         rate: Optional[RateArg] = None) -> "Duration":
        """The frames at a clock time with an optional '-', hours past 24
        and '.' or ',' before up to nine decimal places, as from_seconds.

        >>> Duration.from_time_string("-26:00:00,5", "pal")
        Duration(-2340013, 'pal')
        """
        return cls._from_time_string(text, type, _rounding(rounding),
                                     _optional_rate(rate))

    def convert(self, type: TypeArg, rounding: str = "nearest",
                rate: Optional[RateArg] = None,
                to_rate: Optional[RateArg] = None) -> "Duration":
        """The frames of another type that last the same real time, the
        magnitude rounded as from_seconds rounds it; rate and to_rate as
        for Timecode.convert.

        >>> Duration(-300, "df").convert("pal")
        Duration(-250, 'pal')
        """
        return self._convert(
            type, _rounding(rounding),
            _optional_rate(rate), _optional_rate(to_rate))


class TimeRange(_TimeRangeCore):
    """A start Timecode and a Duration of zero or more frames; the end is
    exclusive and may pass midnight. The text form joins the in and the
    out with '/', the out counted from the midnight before the in, so that
    past midnight its hours go on past 24.

    >>> shot = TimeRange.between("23:59:50;00", "00:00:10;00", "df")
    >>> str(shot), shot.duration, str(shot.end)
    ('23:59:50;00/24:00:10;00', Duration(600, 'df'), '00:00:10;00')
    >>> Timecode("00:00:05;00", "df") in shot, shot.contains(shot.end)
    (True, False)
    >>> TimeRange.parse("23:59:50;00/24:00:10;00", "df") == shot
    True
    >>> str(shot.shifted(-600)), str(shot.union(shot.shifted(600)))
    ('23:59:30;00/23:59:50;00', '23:59:50;00/24:00:30;00')
    """

    __slots__ = ()

    def __repr__(self) -> str:
        return f"TimeRange({self.start!r}, {self.duration!r})"

    def __reduce__(self) -> Tuple[object, Tuple[Timecode, Duration]]:
        return TimeRange, (self.start, self.duration)

    def __format__(self, format_spec: str) -> str:
        """Pads and aligns the text form as format() does a str."""
        return format(str(self), format_spec)

    def frames(self) -> Iterator[Timecode]:
        """The timecodes of the range in order from its start, wrapping at
        midnight.

        >>> [str(t) for t in TimeRange.between("23:59:59;28", "00:00:00;01",
        ...                                    "df").frames()]
        ['23:59:59;28', '23:59:59;29', '00:00:00;00']
        """
        t = self.start
        for _ in range(self.duration.frames):
            yield t
            t = t + 1

    def to_json(self) -> Dict[str, str]:
        """The range as a JSON object, which from_json reads back.

        >>> import json
        >>> json.dumps(TimeRange.between("01:00:00:00", "01:00:10:00",
        ...                              "pal").to_json())
        '{"range": "01:00:00:00/01:00:10:00", "type": "pal"}'
        """
        return {"range": str(self), "type": self._name}

    @classmethod
    def from_json(cls, data: Union[Mapping[str, Any], str, bytes]
                  ) -> "TimeRange":
        """The range of a JSON object {"range": text, "type": type}, as a
        mapping or as JSON text, errors as Timecode.from_json's."""
        return cls.parse(*_json_fields(data, "range", "range",
                                       "a range's text"))

    def convert(self, type: TypeArg, rounding: str = "nearest",
                rate: Optional[RateArg] = None,
                to_rate: Optional[RateArg] = None) -> "TimeRange":
        """The range of another type whose start and end stand at the real
        times of this range's, each rounded the same way: ranges that
        touch before the conversion touch after it, so a list of adjacent
        shots stays free of gaps and overlaps. rate and to_rate as for
        Timecode.convert.

        >>> a = TimeRange.between("01:00:00:00", "01:00:00:07", "pal")
        >>> b = TimeRange.between("01:00:00:07", "01:00:00:13", "pal")
        >>> x, y = a.convert("film", "down"), b.convert("film", "down")
        >>> str(x), str(y), x.end == y.start
        ('01:00:00:00/01:00:00:06', '01:00:00:06/01:00:00:12', True)
        """
        return self._convert(
            type, _rounding(rounding),
            _optional_rate(rate), _optional_rate(to_rate))


if not TYPE_CHECKING:
    # The methods above set on the core's types, which take the names.
    Timecode, Duration, TimeRange = _core._bind_values(Timecode, Duration,
                                                       TimeRange)
