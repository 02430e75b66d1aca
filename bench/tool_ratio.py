#!/usr/bin/python3
"""The tcconv tool's time on standard input against the minimal converter's.

Writes a day of 29.97 drop-frame counts (2,589,408 lines, or the first
--lines of them) and their labels, then runs to-tc, to-frames, check and
convert on them through the tool and through tcconv_minimal_io (built by
bench/CMakeLists.txt), the two in turn, --repetitions times each. The
tool's output must equal the minimal converter's byte for byte, and both
must exit 0. Prints for each the fastest CPU time (user + system) and
the median wall time, and the tool's as a multiple of the minimal
converter's; no figure is judged.

  bench/tool_ratio.py [-b BUILD_DIR] [--tool PATH] [--lines N]
                      [--repetitions R]

BUILD_DIR defaults to build/bench, configured with the tool built:
  cmake --preset bench -DTCCONV_BUILD_TOOLS=ON && cmake --build build/bench
"""
import argparse
import os
import statistics
import subprocess
import sys
import tempfile
import time

DAY = 2589408  # counts of a day of 29.97 drop frame

# name, the tool's arguments, the minimal converter's, the input file
COMMANDS = (
    ("to-tc", ["to-tc", "-t", "df"], ["to-tc", "df"], "counts"),
    ("to-frames", ["to-frames", "-t", "df"], ["to-frames", "df"], "labels"),
    ("check", ["check", "-t", "df"], ["check", "df"], "labels"),
    ("convert", ["convert", "--from", "df", "--to", "pal"],
     ["convert", "df", "pal"], "labels"),
)


def run(argv, input_path, output_path):
    """(wall, CPU) seconds of one run with the file on standard input; CPU
    is user and system time, which other load on the machine disturbs
    less than wall time."""
    with open(input_path, "rb") as given, open(output_path, "wb") as out:
        start = time.perf_counter()
        child = subprocess.Popen(argv, stdin=given, stdout=out)
        _, status, usage = os.wait4(child.pid, 0)
        wall = time.perf_counter() - start
        child.returncode = os.waitstatus_to_exitcode(status)
    if child.returncode != 0:
        sys.exit(f"tool_ratio: {' '.join(argv)} exited {child.returncode}")
    return wall, usage.ru_utime + usage.ru_stime


def same_bytes(a, b):
    with open(a, "rb") as fa, open(b, "rb") as fb:
        while True:
            x, y = fa.read(1 << 20), fb.read(1 << 20)
            if x != y:
                return False
            if not x:
                return True


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("-b", "--build", default="build/bench")
    parser.add_argument("--tool", help="the tool (BUILD_DIR/tools/tcconv)")
    parser.add_argument("--lines", type=int, default=DAY)
    parser.add_argument("--repetitions", type=int, default=5)
    args = parser.parse_args()
    if not 1 <= args.lines <= DAY or args.repetitions < 1:
        parser.error(f"--lines must be 1 to {DAY}, --repetitions at least 1")
    tool = args.tool or os.path.join(args.build, "tools", "tcconv")
    minimal = os.path.join(args.build, "bench", "tcconv_minimal_io")
    for path in (tool, minimal):
        if not os.access(path, os.X_OK):
            sys.exit(f"tool_ratio: {path} not found: configure the bench "
                     f"preset with -DTCCONV_BUILD_TOOLS=ON and build it")

    with tempfile.TemporaryDirectory(prefix="tcconv-tool-ratio-") as tmp:
        files = {"counts": os.path.join(tmp, "counts.txt"),
                 "labels": os.path.join(tmp, "labels.txt")}
        with open(files["counts"], "w") as f:
            f.write("".join(f"{n}\n" for n in range(args.lines)))
        run([minimal, "to-tc", "df"], files["counts"], files["labels"])

        runs = "1 run" if args.repetitions == 1 else f"{args.repetitions} runs"
        print(f"{args.lines} lines of df, {runs} each: "
              f"the fastest CPU time (user + system) and the median wall time")
        print(f"{'command':<10} {'tool cpu':>9} {'minimal':>8} {'ratio':>6}"
              f" {'tool wall':>10} {'minimal':>8} {'ratio':>6}")
        for name, tool_args, minimal_args, source in COMMANDS:
            tool_out = os.path.join(tmp, name + ".tool")
            minimal_out = os.path.join(tmp, name + ".minimal")
            times = {"tool": [], "minimal": []}
            for _ in range(args.repetitions):
                times["minimal"].append(
                    run([minimal] + minimal_args, files[source], minimal_out))
                times["tool"].append(
                    run([tool] + tool_args, files[source], tool_out))
            if not same_bytes(tool_out, minimal_out):
                sys.exit(f"tool_ratio: {name}: the tool's output differs from "
                         f"the minimal converter's")
            tc = min(cpu for _, cpu in times["tool"])
            mc = min(cpu for _, cpu in times["minimal"])
            tw = statistics.median(wall for wall, _ in times["tool"])
            mw = statistics.median(wall for wall, _ in times["minimal"])
            # A small input can finish within the clock's tick.
            cpu_ratio = f"{tc / mc:6.2f}" if mc > 0 else f"{'-':>6}"
            print(f"{name:<10} {tc:9.3f} {mc:8.3f} {cpu_ratio}"
                  f" {tw:10.3f} {mw:8.3f} {tw / mw:6.2f}")


if __name__ == "__main__":
    main()
