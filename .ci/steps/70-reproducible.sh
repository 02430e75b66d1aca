#!/usr/bin/env bash
# Reproducible builds: the files of this checkout copied to two folders of
# different names and depths, each built (the library and the tool only,
# the build folder inside the sources for one and beside them for the
# other) as a release and as a release with debug information;
# libtcconv.so.1 and tcconv must come out byte for byte the same.
source "$(dirname "$0")/../lib.sh"
ci_install cmake ninja-build gcc g++

work=build/ci-reproducible
rm -rf "$work"
one=$work/a/src
two=$work/second-tree/tcconv-source
mkdir -p "$one" "$two"
for tree in "$one" "$two"; do
  git ls-files -z --cached --others --exclude-standard |
    xargs -0 tar -c --no-recursion -f - | tar -x -C "$tree"
done

build() {
  local source=$1 binary=$2 type=$3
  cmake -S "$source" -B "$binary" -G Ninja -DCMAKE_BUILD_TYPE="$type" \
    -DCMAKE_C_COMPILER=gcc -DCMAKE_CXX_COMPILER=g++ \
    -DTCCONV_BUILD_TESTS=OFF >/dev/null
  cmake --build "$binary" -j2 --target tcconv tcconv_cli >/dev/null
}

status=0
for type in Release RelWithDebInfo; do
  a_dir=$one/build/$type
  b_dir=$work/second-tree/out-$type
  build "$one" "$a_dir" "$type"
  build "$two" "$b_dir" "$type"
  for file in src/libtcconv.so.1 tools/tcconv; do
    if cmp -s "$a_dir/$file" "$b_dir/$file"; then
      echo "ok   $type $file: identical ($(sha256sum <"$a_dir/$file" | cut -c1-16))"
    else
      echo "FAIL $type $file differs between the two builds" >&2
      cmp "$a_dir/$file" "$b_dir/$file" | head -n 3 >&2 || true
      status=1
    fi
  done
done
exit $status
