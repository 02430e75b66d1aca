# Sourced by .ci/run and every script in .ci/steps: strict mode, the
# repository root as the working folder, the Debian architecture, and one
# installer for the Debian packages a script needs.
set -euo pipefail
cd "$(git -C "$(dirname "${BASH_SOURCE[0]}")" rev-parse --show-toplevel)"

export DEBIAN_FRONTEND=noninteractive
CI_ARCH=$(dpkg --print-architecture)
export CI_ARCH
# Builds and test runs use every core: the test presets fill the cores
# that cmake/test_cores.cmake counts, and ctest without a preset or a
# build without one reads these.
export CMAKE_BUILD_PARALLEL_LEVEL=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}
export CTEST_PARALLEL_LEVEL=${CTEST_PARALLEL_LEVEL:-$(nproc)}

# The integration step's build: RelWithDebInfo with the packaging prefix
# /usr, the library and the tool. The reproducible step builds a copy of
# the tree the same way and compares the two.
CI_INTEG_OPTIONS=(-G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_INSTALL_PREFIX=/usr
  -DCMAKE_C_COMPILER=gcc -DCMAKE_CXX_COMPILER=g++ -DTCCONV_BUILD_TESTS=OFF)

# ci_install PACKAGE...: installs those of the packages that are missing.
ci_install() {
  local missing=() p
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" ||
      missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "ci: installing ${missing[*]}"
  if [ -z "${CI_APT_UPDATED:-}" ]; then
    apt-get update -qq
    export CI_APT_UPDATED=1
  fi
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# ci_fuzz_targets: the libFuzzer targets, one per line of fuzz/targets.txt.
ci_fuzz_targets() {
  grep -v '^[[:space:]]*\(#\|$\)' fuzz/targets.txt
}
