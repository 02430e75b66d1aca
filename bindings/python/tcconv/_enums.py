"""The package's Python kinds: the type codes and flags as enums, the
errors it raises and the flags of a BCD form. The extension module takes
them at import, so that its calls accept and return them."""

import enum
from typing import NamedTuple, Optional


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


class InvalidTimecodeError(ValueError):
    """A timecode that is not a valid label (or binary form) of its type.
    ``reason`` says why, ``text`` holds what was given and, for a label of
    a column, ``index`` its place in the column."""

    def __init__(self, reason: str, text: object = None,
                 index: Optional[int] = None) -> None:
        super().__init__(reason if index is None
                         else f"labels[{index}]: {reason}")
        self.reason = reason
        self.text = text
        self.index = index

    def __reduce__(self):  # type: ignore[no-untyped-def]
        return type(self), (self.reason, self.text, self.index)


class BcdFlags(NamedTuple):
    """The drop-frame and color-frame flags of a BCD form's first byte."""
    drop: bool
    color: bool


class Fields(NamedTuple):
    """The four fields of a label as it shows them."""
    hours: int
    minutes: int
    seconds: int
    frames: int


for _public in (Type, Flag, TcconvError, NoCountError, InvalidTimecodeError,
                BcdFlags, Fields):
    _public.__module__ = "tcconv"
