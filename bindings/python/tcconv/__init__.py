"""Frame counts and SMPTE-style timecodes, over the tcconv C library.

The raw calls convert as the C library does:

    >>> import tcconv
    >>> from tcconv import Flag, Type
    >>> tcconv.to_text(107892, Type.DF, Flag.SEPARATORS | Flag.FULL)
    '01:00:00;00'
    >>> tcconv.from_text("01:00:00;00", Type.DF)
    107892

Timecode values check what they are given and do arithmetic within a day;
a type is named as editors name it, in any case or by its rate:

    >>> tcconv.Timecode("00:09:59;29", "29.97") + 1
    Timecode(17982, 'df')
    >>> tcconv.Timecode("10:00:00:00", "PAL") + "00:00:10:00"
    Timecode(900250, 'pal')
    >>> tcconv.check_label("00:01:00;00", "df")
    '00:01:00;00 is skipped in df; the next label is 00:01:00;02'

Columns convert in one call each:

    >>> tcconv.format_many(range(0, 3), "pal")
    ['00:00:00.00', '00:00:00.01', '00:00:00.02']
    >>> tcconv.parse_many(["00:00:01.00"], "pal")
    array('q', [25])

Every call goes to the compiled extension tcconv._core, which the C++ core
builds over libtcconv.so.1; the dynamic loader finds the library (a wheel
carries its own copy beside the extension).
"""

from ._version import __version__
from ._enums import (BcdFlags, Fields, Flag, InvalidTimecodeError,
                     NoCountError, TcconvError, Type)

# The library used to be loaded by the package itself, from the path in
# this variable; the extension now links it, and the dynamic loader finds
# it. The name stays for callers that refer to it; nothing reads it.
ENV_VAR = "TCCONV_LIBRARY"


class LibraryNotFoundError(OSError):
    """The extension module, or the libtcconv.so.1 it links, could not be
    loaded."""


try:
    from . import _core
except ImportError as _err:
    if "libtcconv" not in str(_err):
        raise
    raise LibraryNotFoundError(
        f"cannot load tcconv's extension module: {_err}. A source install "
        "needs libtcconv.so.1 where the dynamic loader looks (the libtcconv1 "
        "package, or LD_LIBRARY_PATH)") from _err

_core._bind(Type, Flag, NoCountError, InvalidTimecodeError, BcdFlags, Fields)

from ._core import (  # noqa: E402
    FMT_MASK, NAME_SIZE, TEXT_SIZE, TYPE_MASK, USERBITS_SIZE, add_colons,
    check_label, day_range, format_many, from_bcd, from_bytes, from_packed,
    from_text, irig_subtype, irig_time, is_valid, maximum, parse_many,
    to_bcd, to_bytes, to_packed, to_text, type_name, userbits_from_text,
    userbits_to_text)
from ._values import Duration, TimeRange, Timecode, rate  # noqa: E402

__all__ = [
    "ENV_VAR", "FMT_MASK", "Fields", "Flag", "LibraryNotFoundError", "NAME_SIZE",
    "NoCountError", "TEXT_SIZE", "TYPE_MASK", "TcconvError", "TimeRange", "Type",
    "USERBITS_SIZE", "BcdFlags", "Duration", "InvalidTimecodeError", "Timecode",
    "__version__", "add_colons", "check_label", "day_range", "format_many",
    "from_bcd", "from_bytes", "from_packed", "from_text", "irig_subtype",
    "irig_time", "is_valid", "maximum", "parse_many", "rate", "to_bcd",
    "to_bytes", "to_packed", "to_text", "type_name", "userbits_from_text",
    "userbits_to_text",
]
