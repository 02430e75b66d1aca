#!/usr/bin/env bash
# The threads test under ThreadSanitizer: every function called from
# several threads at once. No other test starts a second thread in the
# process it tests (the tool runs one thread, and the Python suites cannot
# load this sanitizer), so the preset builds and runs that test alone.
source "$(dirname "$0")/../lib.sh"
ci_install clang libclang-rt-14-dev cmake ninja-build libgtest-dev

cmake --workflow --preset tsan
