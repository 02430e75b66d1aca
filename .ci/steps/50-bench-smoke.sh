#!/usr/bin/env bash
# Builds the benchmarks beside libavutil, runs each one briefly to prove
# that it works, and prints the instruction counts per call; runs the tool
# beside the minimal line converter once on a small input, which checks
# that their outputs are the same bytes. No figure is judged here: timings
# on CI machines are noise.
source "$(dirname "$0")/../lib.sh"
ci_install cmake ninja-build g++ pkg-config libbenchmark-dev libavutil-dev valgrind python3

build=build/ci-bench
cmake --preset bench -B "$build" -DTCCONV_BUILD_TOOLS=ON >/dev/null
cmake --build "$build" -j2
"$build/bench/tcconv_bench" --benchmark_min_time=0.002 >"$build/bench.txt"
ran=$(grep -c items_per_second "$build/bench.txt" || true)
echo "benchmarks run: $ran"
[ "$ran" -gt 0 ] || { echo "the benchmark binary ran no benchmark" >&2; exit 1; }
bench/instructions.sh -b "$build" 500
/usr/bin/python3 bench/tool_ratio.py -b "$build" --lines 20000 --repetitions 1
