"""Frame counts and SMPTE-style timecodes, over the tcconv C library.

The raw calls convert as the C library does:

    >>> import tcconv
    >>> from tcconv import Flag, Type
    >>> tcconv.to_text(107892, Type.DF, Flag.SEPARATORS | Flag.FULL)
    '01:00:00;00'
    >>> tcconv.from_text("01:00:00;00", Type.DF)
    107892

Timecode values check what they are given and do arithmetic within a day:

    >>> tcconv.Timecode.parse("00:09:59;29", "df") + 1
    Timecode(17982, 'df')
    >>> tcconv.check_label("00:01:00;00", "df")
    '00:01:00;00 is skipped in df; the next label is 00:01:00;02'

The library is loaded when the package is imported: the path in
TCCONV_LIBRARY if set (only that one), else the copy the package carries,
the installed tree, the system's library and the loader's search path.
"""

from ._version import __version__
from ._library import ENV_VAR, LibraryNotFoundError
from ._calls import (
    NAME_SIZE, TEXT_SIZE, USERBITS_SIZE, FMT_MASK, TYPE_MASK, Flag,
    NoCountError, TcconvError, Type, add_colons, day_range, from_bcd,
    from_bytes, from_packed, from_text, irig_subtype, irig_time, maximum,
    to_bcd, to_bytes, to_packed, to_text, type_name, userbits_from_text,
    userbits_to_text)
from ._values import (BcdFlags, InvalidTimecodeError, Timecode, check_label,
                      is_valid, rate)

__all__ = [
    "ENV_VAR", "FMT_MASK", "Flag", "LibraryNotFoundError", "NAME_SIZE",
    "NoCountError", "TEXT_SIZE", "TYPE_MASK", "TcconvError", "Type",
    "USERBITS_SIZE", "BcdFlags", "InvalidTimecodeError", "Timecode",
    "__version__", "add_colons", "check_label", "day_range", "from_bcd",
    "from_bytes", "from_packed", "from_text", "irig_subtype", "irig_time",
    "is_valid", "maximum", "rate", "to_bcd", "to_bytes", "to_packed",
    "to_text", "type_name", "userbits_from_text", "userbits_to_text",
]
