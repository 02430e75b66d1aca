#!/usr/bin/env bash
# Builds and runs the example consumers against an installed tcconv.
# Usage: run_consumers.sh cmake|pkg-config|python|all PREFIX WORKDIR
# PREFIX is the install prefix (a staged --prefix tree, or the usr/ folder
# of unpacked Debian packages). CC and CXX choose the compilers.
set -euo pipefail

mode=$1
prefix=$(cd "$2" && pwd)
work=$3
here=$(cd "$(dirname "$0")" && pwd)
cc=${CC:-cc}
cxx=${CXX:-c++}
expected='NTSC Drop Frame: 107892 -> 01:00:00;00 -> 107892'
expected_17982='NTSC Drop Frame: 17982 -> 00:10:00;00 -> 17982'

rm -rf "$work"
mkdir -p "$work"

# Runs a consumer: the default count, a given count, and a bad argument,
# which must fail with a message.
check() {
  local name=$1
  shift
  local out
  out=$("$@")
  [[ $out == "$expected" ]] || { echo "$name printed '$out', expected '$expected'" >&2; exit 1; }
  out=$("$@" 17982)
  [[ $out == "$expected_17982" ]] || { echo "$name 17982 printed '$out'" >&2; exit 1; }
  if "$@" 12x >"$work/bad.out" 2>"$work/bad.err"; then
    echo "$name accepted the count '12x'" >&2
    exit 1
  fi
  [[ -s $work/bad.err ]] || { echo "$name said nothing on a bad count" >&2; exit 1; }
  echo "$name: $expected"
}

run_cmake() {
  local gen=()
  if command -v ninja >/dev/null; then gen=(-G Ninja); fi
  cmake -S "$here" -B "$work/build" "${gen[@]}" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_C_COMPILER="$cc" \
    -DCMAKE_CXX_COMPILER="$cxx" >"$work/configure.log" ||
    { cat "$work/configure.log" >&2; exit 1; }
  cmake --build "$work/build" >"$work/build.log" || { cat "$work/build.log" >&2; exit 1; }
  # The consumer must have found this prefix, not another tcconv.
  grep -q "tcconv_DIR:PATH=$prefix/" "$work/build/CMakeCache.txt" ||
    { echo "find_package(tcconv) did not use $prefix" >&2; exit 1; }
  check "C via find_package" "$work/build/convert"
  check "C++ via find_package" "$work/build/convert_cpp"
}

run_pkg_config() {
  local pc
  pc=$(find "$prefix" -name tcconv.pc -print -quit)
  [[ -n $pc ]] || { echo "no tcconv.pc under $prefix" >&2; exit 1; }
  export PKG_CONFIG_PATH=$(dirname "$pc")
  local flags libdir
  flags=$(pkg-config --cflags --libs tcconv)
  libdir=$(pkg-config --variable=libdir tcconv)
  # shellcheck disable=SC2086
  "$cc" -std=c99 -Wall -Werror -o "$work/convert" "$here/c/convert.c" $flags -Wl,-rpath,"$libdir"
  # shellcheck disable=SC2086
  "$cxx" -std=c++17 -Wall -Werror -o "$work/convert_cpp" "$here/cpp/convert.cpp" $flags \
    -Wl,-rpath,"$libdir"
  check "C via pkg-config" "$work/convert"
  check "C++ via pkg-config" "$work/convert_cpp"
}

run_python() {
  local init
  init=$(find "$prefix" -path '*/dist-packages/tcconv/__init__.py' -print -quit)
  [[ -n $init ]] || { echo "no Python package under $prefix" >&2; exit 1; }
  # The installed extension links the installed library.
  local pypath loaded
  pypath=$(dirname "$(dirname "$init")")
  loaded=$(env -u TCCONV_LIBRARY PYTHONPATH="$pypath" PYTHONDONTWRITEBYTECODE=1 \
    python3 -c 'import tcconv
print(next(line.split()[-1] for line in open("/proc/self/maps") if "libtcconv.so" in line))')
  [[ $(realpath "$loaded") == "$prefix"/* ]] ||
    { echo "Python loaded $loaded, not the library under $prefix" >&2; exit 1; }
  check "Python" env -u TCCONV_LIBRARY PYTHONPATH="$(dirname "$(dirname "$init")")" \
    PYTHONDONTWRITEBYTECODE=1 python3 "$here/python/convert.py"
}

case $mode in
  cmake) run_cmake ;;
  pkg-config) run_pkg_config ;;
  python) run_python ;;
  all) run_cmake; run_pkg_config; run_python ;;
  *) echo "unknown mode '$mode'" >&2; exit 2 ;;
esac
