#!/usr/bin/env bash
# Line and branch coverage of the library sources by the whole test suite:
# builds the coverage preset (g++ with gcov) into the given folder
# (default build/coverage-report), runs ctest and prints gcovr's summary
# over src/ only, with an HTML page beside it. No gate.
set -euo pipefail
cd "$(dirname "$0")/.."

build=${1:-build/coverage-report}
command -v gcovr >/dev/null || {
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq && apt-get install -y -qq --no-install-recommends gcovr
}

cmake --preset coverage -B "$build" >/dev/null
cmake --build "$build" -j2
find "$build" -name '*.gcda' -delete
ctest --test-dir "$build" -j2 --output-on-failure >"$build/ctest.log" 2>&1 ||
  { tail -n 30 "$build/ctest.log"; echo "coverage: tests failed"; exit 1; }
tail -n 3 "$build/ctest.log"

gcovr --root . --object-directory "$build" --filter 'src/' \
  --exclude-unreachable-branches --exclude-throw-branches \
  --txt "$build/coverage.txt" --html-details "$build/coverage.html" \
  --print-summary
echo "per file: $build/coverage.txt, pages: $build/coverage.html"
