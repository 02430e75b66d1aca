"""Timecode values. The rules are the core's (tcconv._core.TimecodeBase):
this class adds the Python idiom, a repr that reads back, pickling, the
real time as a Fraction and rate arguments as ints, Fractions or 'N/D'.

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
from typing import Optional, Tuple, Union

from . import _core

TypeArg = Union[int, str]
RateArg = Union[int, Fraction, str]

_ROUNDINGS = {"nearest": 0, "down": 1, "up": 2}


def rate(tctype: TypeArg) -> Fraction:
    """The real rate of the type in frames per second.

    >>> from tcconv import Type
    >>> rate("df"), rate(Type.PAL)
    (Fraction(30000, 1001), Fraction(25, 1))
    """
    _core.TimecodeBase(0, tctype)  # refuses a type without a frame count
    return Fraction(*_core.type_facts(tctype)["rate"])


def _rate_terms(value: object, what: str) -> Tuple[int, int]:
    if type(value) is int and value > 0:
        return value, 1
    if isinstance(value, bool):
        raise TypeError(f"{what} must be an int, a Fraction or 'N/D', "
                        "not bool")
    if isinstance(value, str):
        num_text, slash, den_text = value.partition("/")
        if not num_text.strip().isdigit() or (
                slash and not den_text.strip().isdigit()):
            raise ValueError(f"{what} {value!r} is not N or N/D")
        num = int(num_text)
        den = int(den_text) if slash else 1
        if not den:
            raise ValueError(f"{what} {num_text}/{den_text} divides by zero")
        value = Fraction(num, den)
    if isinstance(value, (int, Fraction)):
        if value <= 0:
            raise ValueError(f"{what} {value} is not positive")
        value = Fraction(value)
        return value.numerator, value.denominator
    raise TypeError(f"{what} must be an int, a Fraction or 'N/D', not "
                    f"{type(value).__name__}")


class Timecode(_core.TimecodeBase):
    """A frame count within one day of a type: immutable and hashable.

    ``Timecode(count, type)`` takes a count from 0 to the type's last
    count; ``type`` is a ``Type``, a type code or a type name.

    >>> from tcconv import Type
    >>> t = Timecode(107892, Type.DF)
    >>> t.count, t.type, t.seconds
    (107892, <Type.DF: 4>, Fraction(8999991, 2500))
    >>> t.format(suffix=True), t.format(short=True, digits=True)
    ('01:00:00;00 D', '1000000')
    """

    __slots__ = ()

    def __repr__(self) -> str:
        return f"Timecode({self.count}, {self._name!r})"

    def __reduce__(self) -> Tuple[object, Tuple[int, str]]:
        return Timecode, (self.count, self._name)

    @property
    def seconds(self) -> Fraction:
        """The real time from midnight in seconds, exact."""
        return Fraction(*self._seconds())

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
        target = Timecode(0, type)
        if rounding.__class__ is not str:
            raise TypeError("rounding must be 'nearest', 'down' or 'up', not "
                            + rounding.__class__.__name__)
        way = _ROUNDINGS.get(rounding)
        if way is None:
            raise ValueError(f"rounding {rounding!r} is not 'nearest', 'down' "
                             "or 'up'")
        num, den = (_core.type_facts(self.type)["rate"] if rate is None
                    else _rate_terms(rate, "rate"))
        to_num, to_den = (_core.type_facts(target.type)["rate"]
                          if to_rate is None
                          else _rate_terms(to_rate, "to_rate"))
        return self._convert(target.type, way, num, den, to_num, to_den)


Timecode.__module__ = "tcconv"
