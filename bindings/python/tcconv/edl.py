"""Edit lists (CMX 3600 and its common variants): read, checked, offset,
conformed to another rate and relabelled, with every byte outside the
timecodes kept as it was.

A list is read at the rate of a type, named as any type is named; an
``FCM:`` line puts the drop-frame or non-drop labels of that rate in force
for the events after it:

    >>> from tcconv import edl
    >>> cut = edl.read(
    ...     "TITLE: CUT\\n"
    ...     "001  AX  V  C  00:00:00:00 00:00:05:00 01:00:00:00 01:00:05:00\\n",
    ...     "25")
    >>> event = cut.events[0]
    >>> event.reel, event.channels, event.labels[2:]
    ('AX', 'V', ('01:00:00:00', '01:00:05:00'))
    >>> event.record.duration.frames
    125
    >>> print(cut.offset("00:00:10:00").to_str(), end="")
    TITLE: CUT
    001  AX  V  C  00:00:00:00 00:00:05:00 01:00:10:00 01:00:15:00

Reading never raises for what a list holds: a line that is not understood
is kept as it is and reported in ``findings``. ``check()`` returns every
finding of reading and of the checks. An operation (``offset``,
``conform``, ``relabel``) on a list it refuses raises ``EdlError``, a
ValueError whose message is the first finding and whose ``findings`` are
all of them; nothing is written half done.
"""

import importlib
from decimal import Decimal
from typing import (Any, Hashable, List, NamedTuple, Optional, Tuple, Union,
                    cast)

from . import _core
from ._files import (FileBytes, FileError, Finding, Source, bytes_of, finding,
                     text_of)
from ._enums import Type
from ._values import Duration, TimeRange, Timecode

__all__ = ["EdlError", "EditList", "Event", "Finding", "Split", "read"]

TypeArg = Union[Type, int, float, str]

_text = text_of
_finding = finding


class EdlError(FileError):
    """An operation refused a list. The message is the first finding;
    ``findings`` holds every one, the reader's and the operation's."""


class Event(NamedTuple):
    """An event line of a list. ``source`` and ``record`` are the ranges
    from in to out (the out exclusive), in the labels in force (``type``),
    or None where a label did not read; ``labels`` are the four timecodes
    as written. ``frames`` is a transition's duration (D, W, K), ``speed``
    the frames a second of the event's M2 line, exactly as written."""
    line: int
    number: str
    reel: str
    channels: str
    transition: str
    frames: Optional[int]
    source: Optional[TimeRange]
    record: Optional[TimeRange]
    speed: Optional[Decimal]
    type: Type
    labels: Tuple[str, str, str, str]


class Split(NamedTuple):
    """A SPLIT line: the delay between the picture and the sound of the
    event below it, a Duration of the labels in force (``type``), or None
    where it did not read; ``label`` is the delay as written."""
    line: int
    type: Type
    delay: Optional[Duration]
    label: str


def _event(raw: Tuple[Any, ...]) -> Event:
    (line, type_, number, reel, channels, transition, frames, source,
     record, speed, labels) = raw
    if speed is not None:
        units, places, _ = speed
        speed = Decimal(units).scaleb(-places)
    return Event(line, _text(number), _text(reel), _text(channels),
                 _text(transition), frames, source, record, speed, type_,
                 tuple(_text(t) for t in labels))  # type: ignore[arg-type]


def _bytes_of(source: Source) -> bytes:
    return bytes_of(source, "an edit list")


class EditList(FileBytes):
    """An edit list as it was given, read at the rate of ``type``. The
    values are read when the list is made and never change; every
    operation gives a new list."""

    __slots__ = ("_type", "_events", "_splits")

    def __init__(self, source: Source, type: TypeArg) -> None:
        self._bytes = _bytes_of(source)
        events, findings, splits = _core._edl_read(self._bytes, type)
        self._type = _type_of(type)
        self._events = tuple(_event(e) for e in events)
        self._findings = tuple(_finding(f) for f in findings)
        # The core makes each delay a tcconv.Duration.
        self._splits = tuple(Split(line, t, cast(Optional[Duration], delay),
                                   _text(label))
                             for line, t, delay, label in splits)

    @property
    def type(self) -> Type:
        """The list type: its rate, and the labels before any FCM line."""
        return self._type

    @property
    def events(self) -> Tuple[Event, ...]:
        return self._events

    @property
    def splits(self) -> Tuple[Split, ...]:
        """The SPLIT lines' delays, in line order."""
        return self._splits

    def __repr__(self) -> str:
        return (f"<EditList {self._type.name.lower()}: {len(self._events)} "
                f"events, {len(self._findings)} findings>")

    def _key(self) -> Hashable:
        return (self._bytes, self._type)

    def check(self) -> List[Finding]:
        """Every finding of reading and of the checks (labels, source and
        record durations, order and overlaps on a channel), in line order;
        empty for a list that passes."""
        return [_finding(f) for f in _core._edl_check(self._bytes,
                                                       self._type)]

    def _result(self, raw: Tuple[bytes, List[Tuple[int, int, bytes]]],
                type: TypeArg) -> "EditList":
        data, findings = raw
        if findings:
            raise EdlError(tuple(_finding(f) for f in findings))
        return EditList(data, type)

    def offset(self, by: Union[int, str, Duration],
               side: str = "record") -> "EditList":
        """Every timecode of ``side`` ("record", "source" with the M2
        timecodes, or "both") moved by ``by``: a signed int of frames, a
        duration label of the list type ("-01:00:00:00") or a Duration.
        A Duration of the same labels a second as the list type moves it
        by its frames; one of other labels a second is a ValueError
        (convert it to the list type first). SPLIT delays are durations
        and stay. EdlError where a timecode would fall below zero or past
        the day, naming the event."""
        if isinstance(by, Duration):
            raw = _core._edl_offset(self._bytes, self._type, by.frames, side,
                                    by.type)
        else:
            raw = _core._edl_offset(self._bytes, self._type, by, side)
        return self._result(raw, self._type)

    def conform(self, to: TypeArg, rounding: str = "nearest") -> "EditList":
        """Every timecode moved to the rate of ``to`` by real time,
        rounded "nearest", "down" or "up"; events that touched still
        touch, transition durations, M2 speeds and SPLIT delays are
        converted with them and FCM lines rewritten for ``to``."""
        return self._result(_core._edl_conform(self._bytes, self._type, to,
                                               rounding), to)

    def relabel(self, to: TypeArg) -> "EditList":
        """The same frame counts written as labels of ``to``, a type of
        the same labels a second (29.97 drop frame and non-drop); FCM
        lines rewritten."""
        return self._result(_core._edl_relabel(self._bytes, self._type, to),
                            to)

    def to_frame(self) -> Any:  # a pandas.DataFrame
        """The events as a pandas DataFrame, one row an event: line,
        number, reel, channels, transition, frames, type, the four labels
        as written, source and record (TimeRange or None) and speed.
        Needs pandas."""
        try:
            pandas = importlib.import_module("pandas")
        except ImportError as err:
            raise ImportError("EditList.to_frame needs pandas (pip install "
                              "pandas, or Debian's python3-pandas)") from err
        columns = ["line", "number", "reel", "channels", "transition",
                   "frames", "type", "source_in", "source_out", "record_in",
                   "record_out", "source", "record", "speed"]
        rows = [(e.line, e.number, e.reel, e.channels, e.transition,
                 e.frames, e.type.name.lower(), *e.labels, e.source,
                 e.record, e.speed) for e in self._events]
        frame = pandas.DataFrame(rows, columns=columns)
        frame["frames"] = frame["frames"].astype("Int64")
        return frame


def _type_of(type: TypeArg) -> Type:
    """The Type that a type argument names, as the core reads it."""
    return Timecode(0, type).type


def read(source: Source, type: TypeArg) -> EditList:
    """The edit list in ``source``: its text (a str), its bytes, a path
    (an os.PathLike such as pathlib.Path; a str is always the text) or a
    binary file, read at the rate of ``type``."""
    return EditList(source, type)
