#!/usr/bin/env bash
# The whole-day sweeps of the Python suites and of the tool's tests over
# every count and every label of the day, on the release build of the
# README's test command, which runs them over the first and the last hour
# of the day so that it stays quick.
source "$(dirname "$0")/../lib.sh"
ci_install cmake ninja-build g++ python3
[ -d build/release ] || cmake --preset release >/dev/null
cmake --build --preset release
ctest --preset sweeps
