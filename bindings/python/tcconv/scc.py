"""Caption files in the Scenarist form: a header line, then lines of a
29.97 timecode and the caption words, which are never touched. Read,
checked, shifted and relabelled between drop frame and non-drop, with
every byte outside the timecodes kept as it was.

    >>> from tcconv import scc
    >>> captions = scc.read("Scenarist_SCC V1.0\\n\\n"
    ...                     "00:01:00;02\\t9420 9420\\n")
    >>> captions.type.name, captions.captions[0].timecode.count
    ('DF', 1800)
    >>> captions.relabel("ndf").to_str().splitlines()[-1]
    '00:01:00:00\\t9420 9420'

Reading never raises for what a file holds: a line that is not
understood is kept as it is and reported in ``findings``. An operation on
a file it refuses raises ``SccError``, a ValueError whose message is the
first finding and whose ``findings`` are all of them.
"""

from typing import Any, List, NamedTuple, Optional, Tuple, Union

from . import _core
from ._enums import Type
from ._files import (FileBytes, FileError, Finding, Source, bytes_of, finding,
                     text_of)
from ._values import Duration, Timecode

__all__ = ["Caption", "CaptionFile", "Finding", "SccError", "read"]

TypeArg = Union[Type, int, float, str]


class SccError(FileError):
    """An operation refused a caption file. The message is the first
    finding; ``findings`` holds every one, the reader's and the
    operation's."""


class Caption(NamedTuple):
    """A caption line: its timecode as written (``label``), the Timecode
    it reads as (df or ndf, as its mark before the frames says; None
    where it did not read) and its caption words as written."""
    line: int
    label: str
    timecode: Optional[Timecode]
    words: str


def _caption(raw: Tuple[Any, ...]) -> Caption:
    line, label, value, words = raw
    return Caption(line, text_of(label), value, text_of(words))


class CaptionFile(FileBytes):
    """A caption file as it was given. The values are read when the file
    is made and never change; every operation gives a new file."""

    __slots__ = ("_type", "_captions")

    def __init__(self, source: Source) -> None:
        self._bytes = bytes_of(source, "a caption file")
        type_, captions, findings = _core._scc_read(self._bytes)
        self._type = type_
        self._captions = tuple(_caption(c) for c in captions)
        self._findings = tuple(finding(f) for f in findings)

    @property
    def type(self) -> Type:
        """The kind of the file's labels, as its first timecode says:
        Type.DF or Type.NDF (NDF where it has none)."""
        return self._type

    @property
    def captions(self) -> Tuple[Caption, ...]:
        return self._captions

    def __repr__(self) -> str:
        return (f"<CaptionFile {self._type.name.lower()}: "
                f"{len(self._captions)} captions, {len(self._findings)} "
                "findings>")

    def check(self) -> List[Finding]:
        """Every finding of reading and of the timing check (each
        timecode after the one before it), in line order; empty for a file
        that passes."""
        return [finding(f) for f in _core._scc_check(self._bytes)]

    @staticmethod
    def _result(raw: Tuple[bytes, List[Tuple[int, int, bytes]]]
                ) -> "CaptionFile":
        data, findings = raw
        if findings:
            raise SccError(tuple(finding(f) for f in findings))
        return CaptionFile(data)

    def shift(self, by: Union[int, str, Duration]) -> "CaptionFile":
        """Every timecode moved by ``by``: a signed int of frames, a
        duration label of the file's labels ("-00:00:01;00") or a Duration
        of a 29.97 type, taken as its frames. SccError where a timecode
        would fall below zero or past the day, naming the line."""
        if isinstance(by, Duration):
            raw = _core._scc_shift(self._bytes, by.frames, by.type)
        else:
            raw = _core._scc_shift(self._bytes, by)
        return self._result(raw)

    def relabel(self, to: TypeArg) -> "CaptionFile":
        """The same frame counts written as labels of ``to``, df or ndf,
        with the separators of its kind."""
        return self._result(_core._scc_relabel(self._bytes, to))


def read(source: Source) -> CaptionFile:
    """The caption file in ``source``: its text (a str), its bytes, a path
    (an os.PathLike such as pathlib.Path; a str is always the text) or a
    binary file."""
    return CaptionFile(source)
