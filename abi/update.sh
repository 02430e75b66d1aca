#!/usr/bin/env bash
# Writes the ABI baseline abi/libtcconv.so.1.abi from a build of the
# library with debug information, which is what gives abidiff the types of
# the exported functions. Run from anywhere; commit the result together
# with the change to the exported interface.
# Usage: abi/update.sh [BUILD_DIR]   (default build/abi)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build/abi}
# A debug build, without link-time optimization, and with the sources
# named by their paths in the tree, so that the baseline records no path of
# this machine.
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DCMAKE_CXX_FLAGS="-ffile-prefix-map=$root=." \
  -DCMAKE_C_COMPILER=gcc -DCMAKE_CXX_COMPILER=g++ \
  -DTCCONV_BUILD_TESTS=OFF -DTCCONV_BUILD_TOOLS=OFF >/dev/null
cmake --build "$build" --target tcconv
abidw --headers-dir "$root/include" --drop-private-types --no-show-locs \
  --no-corpus-path --no-comp-dir-path \
  --out-file "$root/abi/libtcconv.so.1.abi" "$build/src/libtcconv.so.1"
echo "wrote $root/abi/libtcconv.so.1.abi"
