"""Builds the extension module tcconv._core from the C++ core's headers
(include/ beside the package when staged for a wheel, else the source
tree's) and links it to libtcconv.so.1:
  - a wheel staged by the python-wheel target carries the library inside
    the package, and the extension finds it beside itself ($ORIGIN);
  - otherwise the installed library that pkg-config names as tcconv
    (Debian's libtcconv-dev, or the install that PKG_CONFIG_PATH points
    at), found at run time where it was linked or by the loader's search.
Only the interpreter's headers (Debian's python3-dev) and a C++17 compiler
are needed; nothing is downloaded."""
import os
import subprocess

from setuptools import Extension, setup

HERE = os.path.dirname(os.path.abspath(__file__))
PACKAGE = os.path.join(HERE, "tcconv")
CARRIED = os.path.join(PACKAGE, "libtcconv.so.1")
SYSTEM_DIRS = ("/lib", "/usr/lib", "/lib64", "/usr/lib64")


def core_headers():
    for folder in (os.path.join(HERE, "include"),
                   os.path.join(HERE, os.pardir, os.pardir, "include")):
        if os.path.exists(os.path.join(folder, "tcconv.hpp")):
            return [os.path.normpath(folder)]
    return []  # those that pkg-config names


def pkg_config(*args):
    try:
        out = subprocess.run(["pkg-config", *args, "tcconv"], check=True,
                             capture_output=True, text=True).stdout
    except (OSError, subprocess.CalledProcessError) as err:
        raise SystemExit(
            "tcconv: no libtcconv.so.1 to link the extension with: install "
            "libtcconv-dev, or set PKG_CONFIG_PATH to the pkgconfig folder "
            f"of an installed tcconv ({err})") from None
    return out.split()


def library():
    """(include dirs, library dirs, libraries, run-time search dirs)."""
    if os.path.exists(CARRIED):
        return [], [PACKAGE], [":libtcconv.so.1"], ["$ORIGIN"]
    libdir = pkg_config("--variable=libdir")[0]
    includes = [flag[2:] for flag in pkg_config("--cflags-only-I")]
    search = [] if libdir.startswith(SYSTEM_DIRS) else [libdir]
    return includes, [libdir], ["tcconv"], search


includes, library_dirs, libraries, search = library()
core = Extension(
    "tcconv._core",
    sources=[os.path.join("src", name + ".cpp") for name in (
        "arguments", "calls", "columns", "duration_columns",
        "duration_object", "edl_module", "module", "range_object", "subs_module",
        "timecode_object")],
    depends=[os.path.join("src", name) for name in ("core_module.h", "file_results.h",
                                                    "int_column.h", "staging.h")],
    include_dirs=core_headers() + includes,
    library_dirs=library_dirs,
    libraries=libraries,
    runtime_library_dirs=search,
    extra_compile_args=["-std=c++17", "-g0", "-fno-exceptions", "-fno-rtti",
                        "-fno-threadsafe-statics", "-fvisibility=hidden"],
    extra_link_args=["-Wl,--as-needed"],
    language="c++",
)

setup(ext_modules=[core])
