#!/usr/bin/env bash
# Writes the ABI baseline abi/libtcconv.so.1.abi from a build of the
# library with debug information, which is what gives abidiff the types of
# the exported functions. Run from anywhere; commit the result together
# with the change to the exported interface.
# Usage: abi/update.sh [BUILD_DIR]   (default build/abi)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build/abi}
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DCMAKE_C_COMPILER=gcc -DCMAKE_CXX_COMPILER=g++ \
  -DTCCONV_BUILD_TESTS=OFF -DTCCONV_BUILD_TOOLS=OFF >/dev/null
cmake --build "$build" --target tcconv
abidw --headers-dir "$root/include" --drop-private-types --no-show-locs \
  --no-corpus-path --no-comp-dir-path \
  --out-file "$root/abi/libtcconv.so.1.abi" "$build/src/libtcconv.so.1"
echo "wrote $root/abi/libtcconv.so.1.abi"
