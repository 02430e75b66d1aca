"""Subtitle files (SRT and WebVTT, told apart by their first line): read,
checked, shifted, conformed to a speed change and snapped to frames, with
every byte outside the times kept as it was.

Times are exact whole milliseconds:

    >>> from tcconv import subtitles
    >>> srt = subtitles.read("1\\n00:00:01,000 --> 00:00:02,500\\nHello\\n")
    >>> cue = srt.cues[0]
    >>> srt.format, cue.id, cue.in_ms, cue.out_ms, cue.text
    ('SRT', '1', 1000, 2500, 'Hello')
    >>> print(srt.shift("-0.5").to_str(), end="")
    1
    00:00:00,500 --> 00:00:02,000
    Hello

Reading never raises for what a file holds: a block that is not
understood is kept as it is and reported in ``findings``. ``check()``
returns every finding of reading and of the timing checks. An operation
on a file it refuses raises ``SubtitleError``, a ValueError whose message
is the first finding and whose ``findings`` are all of them; nothing is
written half done.
"""

from datetime import timedelta
from decimal import Decimal
from fractions import Fraction
from typing import Any, List, NamedTuple, Optional, Tuple, Union

from . import _core
from ._enums import Type
from ._files import (FileBytes, FileError, Finding, Source, bytes_of, finding,
                     text_of)
from ._values import Duration, RateArg, Timecode, _rate_terms

__all__ = ["Cue", "CueLabels", "Finding", "SubtitleError", "SubtitleFile",
           "read"]

TypeArg = Union[Type, int, float, str]
ShiftArg = Union[int, timedelta, Fraction, Decimal, str]


class SubtitleError(FileError):
    """An operation refused a subtitle file. The message is the first
    finding; ``findings`` holds every one, the reader's and the
    operation's."""


class Cue(NamedTuple):
    """A cue of a subtitle file. ``id`` is its SRT index or WebVTT
    identifier as written ("" where it has none), ``ordinal`` its place in
    the file from 1. ``in_ms`` and ``out_ms`` are its times in whole
    milliseconds, or None where a time did not read; ``labels`` are the
    two as written. ``settings`` are the WebVTT cue settings after the
    times, ``text`` its text lines (their line ends between them), and
    ``timestamps`` the milliseconds of the timestamps in a WebVTT cue's
    text."""
    ordinal: int
    line: int
    id: str
    in_ms: Optional[int]
    out_ms: Optional[int]
    labels: Tuple[str, str]
    settings: str
    text: str
    timestamps: Tuple[int, ...]

    @property
    def start(self) -> Optional[timedelta]:
        """The in time as a timedelta (exact: a whole millisecond)."""
        return None if self.in_ms is None else timedelta(milliseconds=self.in_ms)

    @property
    def end(self) -> Optional[timedelta]:
        """The out time as a timedelta."""
        return None if self.out_ms is None else timedelta(milliseconds=self.out_ms)


class CueLabels(NamedTuple):
    """A cue as labels of a type: its ``id`` (its SRT index or WebVTT
    identifier, else its ordinal), the line of its times, the Timecodes of
    the frames at its in and out, and the frames between them."""
    id: str
    line: int
    start: Timecode
    end: Timecode
    duration: Duration


def _cue(raw: Tuple[Any, ...]) -> Cue:
    (ordinal, line, index, in_ms, out_ms, in_text, out_text, settings, text,
     timestamps) = raw
    return Cue(ordinal, line, text_of(index), in_ms, out_ms,
               (text_of(in_text), text_of(out_text)), text_of(settings),
               text_of(text), tuple(ms for ms, _ in timestamps))


def _fraction_text(seconds: Fraction) -> str:
    """Decimal seconds for the core's reader of a shift: exact where the
    fraction ends in decimals; otherwise a whole millisecond it is not,
    and enough digits past the millisecond to show the core a digit that
    is not zero."""
    sign = "-" if seconds < 0 else ""
    num, den = abs(seconds.numerator), seconds.denominator
    places = 0
    while 10 ** places % den and places < 3 + len(str(den)):
        places += 1
    scaled = num * 10 ** places // den
    whole, part = divmod(scaled, 10 ** places)
    return f"{sign}{whole}.{part:0{places}d}" if places else f"{sign}{whole}"


def _shift_arg(by: ShiftArg) -> Union[int, str]:
    """What the core's shift takes: milliseconds as an int, or a shift as
    the tool's --by reads it, which every other kind is written as."""
    if isinstance(by, bool) or isinstance(by, float):
        raise TypeError(
            "by must be an int of milliseconds, a timedelta, a Fraction or "
            "Decimal of seconds, or text such as '-1.5' or '-00:00:01.500', "
            f"not {type(by).__name__}")
    if isinstance(by, (int, str)):
        return by
    if isinstance(by, timedelta):
        micro = (by.days * 86400 + by.seconds) * 10 ** 6 + by.microseconds
        return _fraction_text(Fraction(micro, 10 ** 6))
    if isinstance(by, Decimal):
        return format(by, "f")
    if isinstance(by, Fraction):
        return _fraction_text(by)
    raise TypeError(
        "by must be an int of milliseconds, a timedelta, a Fraction or "
        "Decimal of seconds, or text such as '-1.5' or '-00:00:01.500', "
        f"not {type(by).__name__}")


class SubtitleFile(FileBytes):
    """A subtitle file as it was given. The values are read when the file
    is made and never change; every operation gives a new file."""

    __slots__ = ("_format", "_cues")

    def __init__(self, source: Source) -> None:
        self._bytes = bytes_of(source, "a subtitle file")
        form, cues, findings = _core._subs_read(self._bytes)
        self._format = form
        self._cues = tuple(_cue(c) for c in cues)
        self._findings = tuple(finding(f) for f in findings)

    @property
    def format(self) -> str:
        """"SRT" or "WebVTT", as the first line tells."""
        return self._format

    @property
    def cues(self) -> Tuple[Cue, ...]:
        return self._cues

    def __repr__(self) -> str:
        return (f"<SubtitleFile {self._format}: {len(self._cues)} cues, "
                f"{len(self._findings)} findings>")

    def check(self) -> List[Finding]:
        """Every finding of reading and of the timing checks (each out
        after its in, timestamps within their cue and in order, cues in the
        order of their ins), in line order; empty for a file that passes."""
        return [finding(f) for f in _core._subs_check(self._bytes)]

    @staticmethod
    def _result(raw: Tuple[bytes, List[Tuple[int, int, bytes]]]
                ) -> "SubtitleFile":
        data, findings = raw
        if findings:
            raise SubtitleError(tuple(finding(f) for f in findings))
        return SubtitleFile(data)

    def shift(self, by: ShiftArg) -> "SubtitleFile":
        """Every time (ins, outs and timestamps) moved by ``by``: a signed
        int of milliseconds, a timedelta, a Fraction or Decimal of
        seconds, or a signed clock time or decimal seconds as text
        ("-00:00:01.500", "-1.5"). Exact: a shift finer than a millisecond
        is a ValueError. SubtitleError where a time would fall below zero
        or past what the format writes, naming the cue."""
        return self._result(_core._subs_shift(self._bytes, _shift_arg(by)))

    def conform(self, from_rate: RateArg, to_rate: RateArg,
                rounding: str = "nearest") -> "SubtitleFile":
        """The file timed at ``from_rate`` frames a second made right for
        playing at ``to_rate`` (a 23.976 release played at 25): every time
        multiplied by from / to exactly, then rounded to the millisecond
        "nearest", "down" or "up". The rates are those of
        ``Timecode.convert``: an int, a Fraction, "N/D" or a decimal such
        as "23.976"."""
        return self._result(_core._subs_conform(
            self._bytes, _rate_terms(from_rate), _rate_terms(to_rate),
            rounding))

    def snap(self, type: TypeArg, rounding: str = "nearest"
             ) -> "SubtitleFile":
        """Every time moved to the frame of ``type`` at it ("nearest",
        "down" or "up"), written as the millisecond nearest that frame; a
        time already on a frame stays as it is."""
        return self._result(_core._subs_snap(self._bytes, type, rounding))

    def cue_labels(self, type: TypeArg, rounding: str = "nearest"
                   ) -> List[CueLabels]:
        """Each cue as the labels of ``type`` at its in and out (the frame
        at each time, by the rounding) and the frames between them, for
        checking captions against the picture. SubtitleError where a file
        has findings of reading or a time is past the type's day."""
        rows, findings = _core._subs_cues(self._bytes, type, rounding)
        if findings:
            raise SubtitleError(tuple(finding(f) for f in findings))
        # The core makes the labels tcconv.Timecode and tcconv.Duration.
        return [CueLabels(text_of(index), line, start, end, duration)
                for index, line, start, end, duration in rows]


def read(source: Source) -> SubtitleFile:
    """The subtitle file in ``source``: its text (a str), its bytes, a
    path (an os.PathLike such as pathlib.Path; a str is always the text)
    or a binary file."""
    return SubtitleFile(source)
