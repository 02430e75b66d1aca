#!/usr/bin/env python3
"""Wall time of each conversion beside its libavutil peer, from one run.

Runs tcconv_bench with repetitions, takes the median CPU time of each
benchmark and prints, per operation and type, the time of tcconv, the time
of libavutil and their ratio. The pairs come from `tcconv_icount list`, so
the two tools agree on which peer does the same work. Text in both
directions is held to a ratio of at least 20.

  bench/wall_ratios.py [-b BUILD_DIR] [--min-time SECONDS] [--repetitions R]
"""
import argparse
import json
import os
import subprocess
import sys

TEXT_TARGET = 20.0
TEXT_OPERATIONS = ("write.text_full", "write.text_short", "read.text",
                   "read.text_marked")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("-b", "--build", default="build/bench")
    parser.add_argument("--min-time", type=float, default=0.2)
    parser.add_argument("--repetitions", type=int, default=3)
    args = parser.parse_args()
    if args.min_time <= 0 or args.repetitions < 1:
        parser.error("--min-time must be above 0 and --repetitions at least 1")

    bench = os.path.join(args.build, "bench", "tcconv_bench")
    driver = os.path.join(args.build, "bench", "tcconv_icount")
    for path in (bench, driver):
        if not os.access(path, os.X_OK):
            sys.exit(f"wall_ratios: {path} not found: build the bench preset "
                     f"into {args.build} first")

    peers, types = {}, {}
    for line in subprocess.run([driver, "list"], check=True,
                               capture_output=True, text=True).stdout.splitlines():
        fields = line.split("\t")
        if fields[0] == "operation" and fields[3] == "tcconv":
            peers[fields[1]] = None if fields[2] == "-" else fields[2]
        elif fields[0] == "type":
            types[fields[1]] = fields[2]

    run = subprocess.run(
        [bench, "--benchmark_format=json",
         f"--benchmark_min_time={args.min_time}",
         f"--benchmark_repetitions={args.repetitions}",
         "--benchmark_report_aggregates_only=true",
         # Repetitions of all benchmarks in random order, so that a change
         # of load hits tcconv and its peer alike.
         "--benchmark_enable_random_interleaving=true"],
        check=True, capture_output=True, text=True)
    report = json.loads(run.stdout)
    median = {}
    for b in report["benchmarks"]:
        if b.get("aggregate_name") == "median":
            median[b["run_name"]] = b["cpu_time"]

    print(f"Median CPU time per call in ns, {args.repetitions} repetitions "
          f"of at least {args.min_time} s, one run\n")
    print("| operation | type | tcconv ns | libavutil ns | libavutil / tcconv | target |")
    print("|---|---|---:|---:|---:|---|")
    missed = 0
    for code, name in types.items():
        for op, peer in peers.items():
            own = median.get(f"{op}/{code}")
            if own is None:
                continue
            other = median.get(f"{peer}/{code}") if peer else None
            cells = [op, f"{code} {name}", f"{own:.2f}", "", "", ""]
            if other is not None:
                ratio = other / own
                cells[3] = f"{other:.1f} ({peer})"
                cells[4] = f"{ratio:.1f}"
                if op in TEXT_OPERATIONS:
                    met = ratio >= TEXT_TARGET
                    missed += not met
                    cells[5] = f">= {TEXT_TARGET:.0f}: {'yes' if met else 'NO'}"
            print("| " + " | ".join(cells) + " |")
    if missed:
        print(f"\n{missed} text operations below {TEXT_TARGET:.0f} times libavutil")


if __name__ == "__main__":
    main()
