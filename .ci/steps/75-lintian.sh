#!/usr/bin/env bash
# Debian's lintian over the four packages of a release build with the
# packaging prefix /usr: any error fails the step; warnings are printed.
source "$(dirname "$0")/../lib.sh"
ci_install cmake ninja-build gcc g++ python3-dev dpkg-dev lintian

build=build/ci-lintian
rm -rf "$build"
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
  -DCMAKE_C_COMPILER=gcc -DCMAKE_CXX_COMPILER=g++ -DTCCONV_BUILD_TESTS=OFF >/dev/null
cmake --build "$build"
(cd "$build" && cpack -G DEB >/dev/null)
mapfile -t debs < <(ls "$build"/*.deb)
[[ ${#debs[@]} -eq 4 ]] || { echo "FAIL expected 4 packages, got ${#debs[@]}" >&2; exit 1; }
# lintian exits non-zero on errors (its default --fail-on error); root is
# what CI runs as, so its warning about that is dropped.
status=0
lintian --fail-on error "${debs[@]}" >"$build/lintian.txt" 2>&1 || status=$?
grep -v 'running with root privileges' "$build/lintian.txt" || true
if [[ $status -ne 0 ]] || grep -q '^E: ' "$build/lintian.txt"; then
  echo "FAIL lintian reports errors" >&2
  exit 1
fi
echo "lintian: ${#debs[@]} packages, no errors"
