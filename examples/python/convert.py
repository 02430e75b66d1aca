#!/usr/bin/env python3
"""Converts a 29.97 drop-frame frame count to timecode text and back.

Usage: convert.py [COUNT]   (decimal, default 107892)
"""
import sys

import tcconv


def main(argv):
    if len(argv) > 2:
        print(f"usage: {argv[0]} [COUNT]", file=sys.stderr)
        return 2
    try:
        count = int(argv[1], 10) if len(argv) == 2 else 107892
        flags = tcconv.Flag.SEPARATORS | tcconv.Flag.FULL
        text = tcconv.to_text(count, tcconv.Type.DF, flags)
    except ValueError as err:
        print(f"{argv[0]}: not a frame count from 0 to 4294967295: "
              f"{argv[1]!r} ({err})", file=sys.stderr)
        return 2
    back = tcconv.from_text(text, tcconv.Type.DF)
    print(f"{tcconv.type_name(tcconv.Type.DF)}: {count} -> {text} -> {back}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
