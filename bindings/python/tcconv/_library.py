"""Finds and loads the tcconv shared library and binds its eight calls."""

import ctypes
import ctypes.util
import os
from typing import List, Tuple

ENV_VAR = "TCCONV_LIBRARY"
_SONAME = "libtcconv.so.1"


class LibraryNotFoundError(OSError):
    """The tcconv shared library could not be found or loaded."""


def _candidates() -> List[Tuple[str, str]]:
    """Paths to try, in order, with where each came from."""
    path = os.environ.get(ENV_VAR)
    if path:
        # An explicit choice is the only one tried: falling back to another
        # copy would hide a wrong path.
        return [(path, ENV_VAR)]
    here = os.path.dirname(os.path.abspath(__file__))
    # A wheel carries its own copy of the library inside the package.
    found = [(os.path.join(here, _SONAME), "inside the package")]
    try:
        from . import _install_paths  # type: ignore[attr-defined]
    except ImportError:
        pass
    else:
        found.append((os.path.normpath(os.path.join(
            here, _install_paths.LIBRARY_DIR, _install_paths.LIBRARY_NAME)),
            "the installed tree"))
    system = ctypes.util.find_library("tcconv")
    if system:
        found.append((system, "the system"))
    found.append((_SONAME, "the loader's search path"))
    return found


class Calls:
    """The library's eight calls. Only the result types are declared: the
    package checks every argument before a call and passes each as a C
    int (a 32-bit word given as its signed equivalent), a buffer, bytes or
    None, which ctypes passes as they are. Declaring argument types would
    convert every argument again on each call, at more cost than the call
    itself."""

    def __init__(self, lib: ctypes.CDLL) -> None:
        def bind(name, restype):
            func = getattr(lib, name)
            func.restype = restype
            return func

        i32 = ctypes.c_int32
        self.lib = lib
        self.maximum = bind("tc2Maximum", i32)
        self.range = bind("tc2Range", i32)
        self.type_name = bind("tctype2String", i32)
        self.write = bind("tc2String", i32)
        self.read = bind("tc2Frame", i32)
        self.add_colons = bind("tc2AddColons", i32)
        self.userbits_write = bind("ub2String", i32)
        self.userbits_read = bind("ub2Value", ctypes.c_uint32)


def load() -> ctypes.CDLL:
    """Loads the library from the first place that has a usable one."""
    tried = []
    for path, origin in _candidates():
        if os.sep in path and not os.path.exists(path):
            tried.append(f"{path} ({origin}): no such file")
            continue
        try:
            # Each call takes nanoseconds and never blocks, so the
            # interpreter lock stays held across it: releasing and taking it
            # back would cost more than the call.
            lib = ctypes.PyDLL(path)
            Calls(lib)  # all eight calls are there
            return lib
        except (OSError, AttributeError) as err:
            tried.append(f"{path} ({origin}): {err}")
    raise LibraryNotFoundError(
        "cannot load the tcconv library; set " + ENV_VAR +
        " to the path of libtcconv.so.1. Tried:\n  " + "\n  ".join(tried))
