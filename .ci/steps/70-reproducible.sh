#!/usr/bin/env bash
# Reproducible builds: the library and the tool built from two trees of
# different names and depths, the build folder inside the sources for one
# and beside them for the other, as a release and as a release with debug
# information; libtcconv.so.1 and tcconv must come out byte for byte the
# same. The first tree is this checkout with the builds that .ci/run has
# made already, brought up to date: build/release (the README's test
# command) and build/ci-integ (the integration step). The second is a copy
# of the checkout's files, configured as those were. Run alone, the step
# makes both builds of the first tree from a copy too.
source "$(dirname "$0")/../lib.sh"
ci_install cmake ninja-build gcc g++

work=build/ci-reproducible
rm -rf "$work"
copy() {
  mkdir -p "$1"
  git ls-files -z --cached --others --exclude-standard |
    xargs -0 tar -c --no-recursion -f - | tar -x -C "$1"
}
two=$work/second-tree/tcconv-source
copy "$two"

# configure TYPE SOURCE BINARY: the configuration of the shared build of
# that type.
configure() {
  case $1 in
    Release) cmake -S "$2" --preset release -B "$3" >/dev/null ;;
    RelWithDebInfo) cmake -S "$2" -B "$3" "${CI_INTEG_OPTIONS[@]}" >/dev/null ;;
  esac
}
build() {
  cmake --build "$1" --target tcconv tcconv_cli >/dev/null
}

declare -A shared=([Release]=build/release [RelWithDebInfo]=build/ci-integ)
status=0
for type in Release RelWithDebInfo; do
  a_dir=${shared[$type]}
  if [[ -f $a_dir/CMakeCache.txt ]]; then
    echo "     $type: the first tree is this checkout, built in $a_dir"
  else
    one=$work/a/src
    [[ -d $one ]] || copy "$one"
    a_dir=$one/build/$type
    configure "$type" "$one" "$a_dir"
  fi
  build "$a_dir"
  b_dir=$work/second-tree/out-$type
  configure "$type" "$two" "$b_dir"
  build "$b_dir"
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
