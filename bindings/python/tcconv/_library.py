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
    """The library's calls, bound once with their argument and result
    types. The text reader and the byte reader only read their input, so
    they take bytes as they are; the BCD reader writes its input back and
    gets a buffer."""

    def __init__(self, lib: ctypes.CDLL) -> None:
        i32, u32 = ctypes.c_int32, ctypes.c_uint32
        cp, vp = ctypes.c_char_p, ctypes.c_void_p

        def bind(name, restype, argtypes):
            # Indexing makes a new function object, so one C function can
            # be bound twice with different argument types.
            func = lib[name]
            func.restype = restype
            func.argtypes = argtypes
            return func

        self.lib = lib
        self.maximum = bind("tc2Maximum", i32, [u32])
        self.range = bind("tc2Range", i32, [i32, u32])
        self.type_name = bind("tctype2String", i32, [u32, vp])
        self.write = bind("tc2String", i32, [u32, u32, vp])
        self.read = bind("tc2Frame", i32, [vp, u32, vp])
        self.read_text = bind("tc2Frame", i32, [cp, u32, vp])
        self.add_colons = bind("tc2AddColons", i32, [vp, cp, u32])
        self.userbits_write = bind("ub2String", i32, [u32, u32, vp])
        self.userbits_read = bind("ub2Value", u32, [cp, u32, vp])


def load() -> Calls:
    """Loads the library from the first place that has a usable one."""
    tried = []
    for path, origin in _candidates():
        if os.sep in path and not os.path.exists(path):
            tried.append(f"{path} ({origin}): no such file")
            continue
        try:
            return Calls(ctypes.CDLL(path))
        except (OSError, AttributeError) as err:
            tried.append(f"{path} ({origin}): {err}")
    raise LibraryNotFoundError(
        "cannot load the tcconv library; set " + ENV_VAR +
        " to the path of libtcconv.so.1. Tried:\n  " + "\n  ".join(tried))
