"""A wheel that carries libtcconv.so.1 is tagged for this platform (any
Python 3, as the package loads the library with ctypes); without the
library the package is pure Python and finds the system's library."""
import os

from setuptools import setup
from setuptools.dist import Distribution

HERE = os.path.dirname(os.path.abspath(__file__))
CARRIES_LIBRARY = os.path.exists(os.path.join(HERE, "tcconv", "libtcconv.so.1"))


class PlatformDistribution(Distribution):
    def has_ext_modules(self):
        return CARRIES_LIBRARY


commands = {}
try:
    from wheel.bdist_wheel import bdist_wheel
except ImportError:  # building no wheel, e.g. an sdist
    pass
else:
    class PlatformWheel(bdist_wheel):
        def get_tag(self):
            python, abi, platform = super().get_tag()
            return ("py3", "none", platform) if CARRIES_LIBRARY else (
                python, abi, platform)

    commands["bdist_wheel"] = PlatformWheel

setup(distclass=PlatformDistribution, cmdclass=commands)
