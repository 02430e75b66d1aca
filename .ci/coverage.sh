#!/usr/bin/env bash
# Line and branch coverage of the library sources by the whole test suite:
# builds the coverage preset (g++ with gcov) into the given folder
# (default build/coverage-report), runs ctest and prints gcovr's summary
# over src/ only, with an HTML page beside it. No gate.
source "$(dirname "$0")/lib.sh"
ci_install gcovr

build=${1:-build/coverage-report}

# The threads test runs the library on several threads at once: atomic
# counter updates keep gcov's arc counts consistent.
flags="-fprofile-update=atomic"
cmake --preset coverage -B "$build" \
  -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags" >/dev/null
cmake --build "$build"
find "$build" -name '*.gcda' -delete
# A failing test still leaves its coverage; name the failures and go on.
ctest --test-dir "$build" >"$build/ctest.log" 2>&1 ||
  { echo "coverage: some tests failed (see $build/ctest.log):";
    sed -n '/tests FAILED/,$p' "$build/ctest.log"; }
grep -E 'tests passed' "$build/ctest.log" || true

# Only this build's data files are searched: other build folders of the
# tree may hold stale ones of older sources.
gcovr --root . --object-directory "$build" --filter 'src/' \
  --exclude-directories "$build/CMakeFiles" \
  --exclude-unreachable-branches --exclude-throw-branches \
  --txt "$build/coverage.txt" --html-details "$build/coverage.html" \
  --print-summary "$build"
echo "per file: $build/coverage.txt, pages: $build/coverage.html"
