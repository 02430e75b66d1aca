"""What the file modules (edl, subtitles, scc) share: a file's bytes from
the kinds of source they take, its text as a str and back, and the
findings of the core's readers."""

import os
from typing import IO, Hashable, NamedTuple, Tuple, Union

Source = Union[str, bytes, bytearray, memoryview, "os.PathLike[str]", IO[bytes]]

# A file's bytes as a str and back: UTF-8, with the bytes that are not
# UTF-8 (names in Latin-1) kept as lone surrogates, so that a str read
# from a file writes back the same bytes.
_ENCODING, _ERRORS = "utf-8", "surrogateescape"


def text_of(data: bytes) -> str:
    return data.decode(_ENCODING, _ERRORS)


def bytes_of(source: Source, what: str) -> bytes:
    """The bytes of a source: a str (the text), bytes-like, a path (an
    os.PathLike) or a binary file; ``what`` names the file in a
    TypeError."""
    if isinstance(source, str):
        return source.encode(_ENCODING, _ERRORS)
    if isinstance(source, (bytes, bytearray, memoryview)):
        return bytes(source)
    if isinstance(source, os.PathLike):
        with open(source, "rb") as f:
            return f.read()
    if hasattr(source, "read"):
        data = source.read()
        if isinstance(data, str):
            return data.encode(_ENCODING, _ERRORS)
        return bytes(data)
    raise TypeError(f"{what} is a str, bytes, a path (os.PathLike) or a "
                    f"binary file, not {type(source).__name__}")


class Finding(NamedTuple):
    """A fault in a file: its line and column (from 1; the column in
    bytes) and the reason."""
    line: int
    column: int
    reason: str

    def __str__(self) -> str:
        return f"{self.line}:{self.column}: {self.reason}"


def finding(raw: Tuple[int, int, bytes]) -> Finding:
    return Finding(raw[0], raw[1], text_of(raw[2]))


class FileError(ValueError):
    """An operation refused a file. The message is the first finding;
    ``findings`` holds every one, the reader's and the operation's."""

    def __init__(self, findings: Tuple[Finding, ...]) -> None:
        super().__init__(str(findings[0]) if findings else "refused")
        self.findings = findings


class FileBytes:
    """What a file object of the core's readers is beside its values: the
    bytes it was given or an operation wrote, which it gives back as bytes
    or as a str, and the findings of reading them. Two files are equal
    where their bytes (and what they were read as) are."""

    __slots__ = ("_bytes", "_findings")
    _bytes: bytes
    _findings: Tuple[Finding, ...]

    @property
    def findings(self) -> Tuple[Finding, ...]:
        """The faults found in reading, in line order."""
        return self._findings

    def __bytes__(self) -> bytes:
        return self._bytes

    def to_bytes(self) -> bytes:
        """The file's bytes: those given where nothing changed them."""
        return self._bytes

    def to_str(self) -> str:
        """The file as a str; bytes that are not UTF-8 stand as lone
        surrogates, so that reading ``to_str()`` again gives the same
        bytes."""
        return text_of(self._bytes)

    def __str__(self) -> str:
        return self.to_str()

    def _key(self) -> Hashable:
        return self._bytes

    def __eq__(self, other: object) -> bool:
        if not isinstance(other, type(self)):
            return NotImplemented
        return self._key() == other._key()

    def __hash__(self) -> int:
        return hash(self._key())
