#!/usr/bin/env bash
# The threads tests under ThreadSanitizer: every C function, and the C++
# core's values and file operations, called from several threads at once.
# No other test starts a second thread in the process it tests (the tool
# runs one thread, and the Python suites cannot load this sanitizer), so
# the preset builds and runs these two alone.
source "$(dirname "$0")/../lib.sh"
ci_install clang libclang-rt-14-dev cmake ninja-build libgtest-dev

cmake --workflow --preset tsan
