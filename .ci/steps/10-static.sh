#!/usr/bin/env bash
# Static checks: every C and C++ file of the repository follows
# .clang-format, and clang-tidy (.clang-tidy, warnings as errors) finds
# nothing in the library sources.
source "$(dirname "$0")/../lib.sh"
ci_install clang clang-format clang-tidy cmake ninja-build

mapfile -t files < <(git ls-files '*.c' '*.h' '*.cc' '*.cpp' '*.hpp')
echo "clang-format: checking ${#files[@]} files"
clang-format --dry-run --Werror "${files[@]}"

# compile_commands.json for the library only, configured with clang so that
# clang-tidy sees the flags it would compile with.
build=build/ci-static
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_EXPORT_COMPILE_COMMANDS=ON \
  -DTCCONV_BUILD_TESTS=OFF -DTCCONV_BUILD_TOOLS=OFF >/dev/null

mapfile -t sources < <(git ls-files 'src/*.cpp')
echo "clang-tidy: checking ${#sources[@]} library sources"
# clang-tidy's count of suppressed warnings in system headers is noise.
printf '%s\n' "${sources[@]}" |
  xargs -P "$(nproc)" -n 2 clang-tidy -p "$build" --quiet 2>&1 |
  { grep -v 'warnings generated\.$' || true; }
echo "static checks clean"
