#!/usr/bin/env bash
# The C++ core as a compiler without unsigned __int128 and overflow
# builtins builds it: its tests, release build, with TCCONV_NO_INT128,
# which puts the two-half 128-bit number and plain arithmetic in their
# place.
source "$(dirname "$0")/../lib.sh"
ci_install cmake ninja-build g++ libgtest-dev

build=build/ci-portable
cmake --preset release -B "$build" -DTCCONV_NO_INT128=ON >/dev/null
cmake --build "$build" --target tcconv_cpp_tests
ctest --test-dir "$build" -R '^cpp/' --output-on-failure --no-tests=error
