#!/usr/bin/env bash
# Install and packaging paths, proved from a build with debug information:
#  1. the example consumers built and run against a staged install, via
#     find_package, via pkg-config, and from Python;
#  2. the Debian packages: their contents, then the same consumers against
#     the packages unpacked (not installed) into a scratch folder;
#  3. the committed ABI baseline names only relative paths of files in
#     the tree, and the exported interface matches it.
source "$(dirname "$0")/../lib.sh"
ci_install cmake ninja-build gcc g++ python3 python3-dev pkg-config dpkg-dev abigail-tools

build=build/ci-integ
rm -rf "$build"
# Prefix /usr, as for the packages: GNUInstallDirs then picks Debian's
# multiarch library folder.
cmake -S . -B "$build" "${CI_INTEG_OPTIONS[@]}" >/dev/null
cmake --build "$build"

echo "--- consumers against a staged install"
stage=$build/stage
cmake --install "$build" --prefix "$stage" >/dev/null
CC=gcc CXX=g++ examples/run_consumers.sh all "$stage" "$build/consumers-stage"

echo "--- Debian packages"
(cd "$build" && cpack -G DEB >/dev/null)
fail=0
# Each package must hold exactly these paths (folders aside).
expect() {
  local deb=$1
  shift
  local want got
  want=$(printf '%s\n' "$@" | sort)
  got=$(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ {print $6}' | sed 's|^\./|/|' | sort)
  if [[ $got != "$want" ]]; then
    echo "FAIL $(basename "$deb"): contents differ from what it should hold" >&2
    diff <(echo "$want") <(echo "$got") >&2 || true
    fail=1
  else
    echo "ok   $(basename "$deb"): $(echo "$got" | wc -l) files"
  fi
}
# The copyright file and changelog that every package carries.
doc() { echo "/usr/share/doc/$1/copyright" "/usr/share/doc/$1/changelog.gz"; }
v=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
lib=/usr/$(sed -n 's/^CMAKE_INSTALL_LIBDIR:PATH=//p' "$build/CMakeCache.txt")
expect "$build/libtcconv1_${v}_${CI_ARCH}.deb" \
  "$lib/libtcconv.so.1" "$lib/libtcconv.so.1.1.0" $(doc libtcconv1)
expect "$build/libtcconv-dev_${v}_${CI_ARCH}.deb" \
  /usr/include/tcconv.h /usr/include/tcconv.hpp "$lib/libtcconv.so" \
  /usr/include/tcconv/{calls,clock_time,duration,exact_seconds,label_check,rate_text,rates,reason,spellings,time_range,timecode,type_facts,type_table,uint128}.hpp \
  /usr/include/tcconv/files/{edl,scc,subtitles,text_file}.hpp \
  "$lib/pkgconfig/tcconv.pc" \
  "$lib/cmake/tcconv/tcconv-config.cmake" \
  "$lib/cmake/tcconv/tcconv-config-version.cmake" \
  "$lib/cmake/tcconv/tcconv-targets.cmake" \
  "$lib/cmake/tcconv/tcconv-targets-relwithdebinfo.cmake" $(doc libtcconv-dev) \
  $(for name in tcconv tc2AddColons tc2Frame tc2Maximum tc2Range tc2String \
      tctype2String ub2String ub2Value; do echo "/usr/share/man/man3/$name.3.gz"; done)
ext=$(python3 -c 'import sysconfig; print(sysconfig.get_config_var("EXT_SUFFIX"))')
expect "$build/python3-tcconv_${v}_${CI_ARCH}.deb" \
  /usr/lib/python3/dist-packages/tcconv/{__init__,_enums,_files,_values,_version,edl,scc,subtitles}.py \
  /usr/lib/python3/dist-packages/tcconv/{_core.pyi,py.typed} \
  "/usr/lib/python3/dist-packages/tcconv/_core$ext" $(doc python3-tcconv)
if [[ -f tools/CMakeLists.txt ]]; then
  expect "$build/tcconv_${v}_${CI_ARCH}.deb" /usr/bin/tcconv /usr/share/man/man1/tcconv.1.gz \
    $(doc tcconv)
fi
# The packaged library is stripped but keeps its SONAME.
dpkg-deb --fsys-tarfile "$build/libtcconv1_${v}_${CI_ARCH}.deb" |
  tar -xO ".$lib/libtcconv.so.1.1.0" >"$build/packaged.so"
readelf -d "$build/packaged.so" | grep -q 'SONAME.*\[libtcconv\.so\.1\]' ||
  { echo "FAIL packaged library lacks SONAME libtcconv.so.1" >&2; fail=1; }
if readelf -S "$build/packaged.so" | grep -q '\.debug_info'; then
  echo "FAIL packaged library is not stripped" >&2
  fail=1
fi
[[ $fail -eq 0 ]] || exit 1

unpacked=$build/unpacked
rm -rf "$unpacked"
for deb in "$build"/*.deb; do dpkg-deb -x "$deb" "$unpacked"; done
CC=gcc CXX=g++ examples/run_consumers.sh all "$unpacked/usr" "$build/consumers-deb"

echo "--- ABI baseline records only sources of this tree"
# A baseline made on another machine or before sources moved names paths
# that are absolute or gone: regenerate it with abi/update.sh.
mapfile -t recorded < <(grep -o "path='[^']*'" abi/libtcconv.so.1.abi |
  sed "s/^path='//; s/'\$//" | sort -u)
[[ ${#recorded[@]} -gt 0 ]] || { echo "FAIL abi/libtcconv.so.1.abi records no source" >&2; exit 1; }
for path in "${recorded[@]}"; do
  if [[ $path == /* ]]; then
    echo "FAIL abi/libtcconv.so.1.abi records the absolute path $path" >&2
    fail=1
  elif ! git ls-files --error-unmatch "${path#./}" >/dev/null 2>&1; then
    echo "FAIL abi/libtcconv.so.1.abi names $path, which is not in the tree" >&2
    fail=1
  fi
done
if [[ $fail -ne 0 ]]; then
  echo "Run abi/update.sh and commit abi/libtcconv.so.1.abi." >&2
  exit 1
fi
echo "ok   ABI baseline: ${#recorded[@]} sources, all in the tree"

echo "--- ABI against abi/libtcconv.so.1.abi"
status=0
abidiff --headers-dir2 include --drop-private-types \
  abi/libtcconv.so.1.abi "$build/src/libtcconv.so.1" >"$build/abidiff.txt" || status=$?
if [[ $status -ne 0 ]]; then
  cat "$build/abidiff.txt"
  echo "FAIL the exported interface differs from abi/libtcconv.so.1.abi (abidiff status $status)." >&2
  echo "If the change is intended, run abi/update.sh and commit abi/libtcconv.so.1.abi." >&2
  exit 1
fi
echo "ok   ABI unchanged"
echo "integration: 4 passed, 0 failed"
