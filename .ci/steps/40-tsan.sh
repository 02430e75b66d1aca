#!/usr/bin/env bash
# The whole test suite under ThreadSanitizer, the threads test included.
source "$(dirname "$0")/../lib.sh"
ci_install clang libclang-rt-14-dev cmake ninja-build libgtest-dev

cmake --workflow --preset tsan
