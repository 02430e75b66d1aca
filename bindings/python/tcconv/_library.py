"""Finds and loads the tcconv shared library and declares its eight calls."""

import ctypes
import ctypes.util
import os

ENV_VAR = "TCCONV_LIBRARY"
_SONAME = "libtcconv.so.1"


class LibraryNotFoundError(OSError):
    """The tcconv shared library could not be found or loaded."""


def _candidates():
    """Paths to try, in order, with where each came from."""
    path = os.environ.get(ENV_VAR)
    if path:
        # An explicit choice is the only one tried: falling back to another
        # copy would hide a wrong path.
        return [(path, ENV_VAR)]
    here = os.path.dirname(os.path.abspath(__file__))
    found = [(os.path.join(here, _SONAME), "beside the package")]
    try:
        from . import _install_paths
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


def _declare(lib):
    i32, u32 = ctypes.c_int32, ctypes.c_uint32
    cp = ctypes.c_char_p
    u32p = ctypes.POINTER(ctypes.c_uint32)
    calls = {
        "tc2Maximum": (i32, [u32]),
        "tc2Range": (i32, [i32, u32]),
        "tctype2String": (i32, [u32, ctypes.c_void_p]),
        "tc2String": (i32, [u32, u32, ctypes.c_void_p]),
        "tc2Frame": (i32, [ctypes.c_void_p, u32, u32p]),
        "tc2AddColons": (i32, [ctypes.c_void_p, cp, u32]),
        "ub2String": (i32, [u32, u32, ctypes.c_void_p]),
        "ub2Value": (u32, [cp, u32, u32p]),
    }
    for name, (restype, argtypes) in calls.items():
        func = getattr(lib, name)
        func.restype = restype
        func.argtypes = argtypes
    return lib


def load():
    """Loads the library from the first place that has a usable one."""
    tried = []
    for path, origin in _candidates():
        if os.sep in path and not os.path.exists(path):
            tried.append(f"{path} ({origin}): no such file")
            continue
        try:
            return _declare(ctypes.CDLL(path))
        except (OSError, AttributeError) as err:
            tried.append(f"{path} ({origin}): {err}")
    raise LibraryNotFoundError(
        "cannot load the tcconv library; set " + ENV_VAR +
        " to the path of libtcconv.so.1. Tried:\n  " + "\n  ".join(tried))
