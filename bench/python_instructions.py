#!/usr/bin/env python3
"""Instructions per call of the value calls, counted under callgrind.

Each call runs in a loop in a function, as bench/python_ratio.py runs it,
over 1000 inputs of a day of df: once in one process and eleven times in
another, so that the difference is 10000 calls and nothing of starting
Python or importing the package; the count of the empty loop is taken off.
Instruction counts do not depend on the load of the machine, so they show
where a change moved the cost when the timings are noisy.

  bench/python_instructions.py [--build DIR] [CALL...]

The package is the one staged in the build folder DIR when given, else
the one Python imports; CALL names rows (all by default).
"""
import argparse
import os
import re
import subprocess
import sys

ROWS = {
    "Timecode(n, Type.DF)": "for n in C: T(n, DF)",
    "Timecode(label, Type.DF)": "for t in L: T(t, DF)",
    "Timecode(label, 'df')": "for t in L: T(t, 'df')",
    "Timecode.parse (strict)": "for t in L: T.parse(t, DF)",
    "str(Timecode(n, Type.DF))": "for n in C: str(T(n, DF))",
    "str(Timecode(n, 'df'))": "for n in C: str(T(n, 'df'))",
    "Timecode - Timecode": "for t in S: t - noon",
    "str(Duration)": "for d in D: str(d)",
    "TimeRange.contains": "for t in S: contains(t)",
}

SETUP = """
import sys
if sys.argv[1]:
    sys.path.insert(0, sys.argv[1])
import tcconv
from tcconv import Duration, Flag, TimeRange, Timecode as T, Type
DF = Type.DF
C = list(range(0, 2589408, 2589))[:1000]
L = [tcconv.to_text(n, DF, Flag.SEPARATORS | Flag.FULL) for n in C]
S = [T(n, DF) for n in C]
D = [Duration(n - 1294704, DF) for n in C]
noon = T(1294704, DF)
contains = TimeRange.between(T(0, DF), noon).contains
space = {}
exec("def run(C, L, S, D, T, DF, noon, contains):\\n    " + sys.argv[3], space)
for _ in range(int(sys.argv[2])):
    space["run"](C, L, S, D, T, DF, noon, contains)
"""


def instructions(package, rounds, body):
    done = subprocess.run(
        ["valgrind", "--tool=callgrind", "--callgrind-out-file=/dev/null",
         sys.executable, "-c", SETUP, package, str(rounds), body],
        capture_output=True, text=True, check=True,
        # One hash seed, so that dictionaries take the same steps each run.
        env={**os.environ, "PYTHONHASHSEED": "0"})
    return int(re.search(r"Collected : (\d+)", done.stderr).group(1))


def per_call(package, body):
    return (instructions(package, 11, body)
            - instructions(package, 1, body)) / 10000


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", help="a build folder of this tree")
    parser.add_argument("calls", nargs="*", metavar="CALL")
    args = parser.parse_args()
    unknown = [c for c in args.calls if c not in ROWS]
    if unknown:
        parser.error(f"no row {unknown[0]!r}; the rows are: "
                     + ", ".join(repr(r) for r in ROWS))
    package = (os.path.join(args.build, "bindings", "python")
               if args.build else "")
    empty = per_call(package, "for n in C: pass")
    print(f"{'call':28} {'instructions':>12}")
    for name in args.calls or ROWS:
        print(f"{name:28} {per_call(package, ROWS[name]) - empty:12.0f}")


if __name__ == "__main__":
    main()
