# The library's version (major.minor.patch of the C library this package
# wraps); a test holds it equal to the version in the C header.
__version__ = "1.1.0"
