#!/usr/bin/env bash
# The Python package as its users install it, each time tested from a
# scratch folder where the source tree is not importable, with neither
# TCCONV_LIBRARY nor PYTHONPATH set:
#  1. the wheel of the python-wheel target, which carries the library, in
#     a fresh venv;
#  2. `pip install --no-build-isolation ./bindings/python` in another fresh
#     venv: setuptools builds the extension against a staged install of
#     the library, which pkg-config names;
#  3. `cmake --install` with the default prefix: the package lands where
#     Debian's python3 looks and its extension finds the installed library;
# and first, the package's type hints checked with mypy. The library and
# the wheel come from the release build of the README's test command where
# .ci/run has made it, else from a build of the library alone; the two
# venvs' suites run side by side. The venvs see the system's packages, so
# that the column calls' tests run on Debian's dask, distributed, pandas
# and numpy: each suite fails here if its Dask test skipped, and the
# Python examples of the README and docs/, the pandas and Dask ones
# included, run on the wheel with none skipped.
source "$(dirname "$0")/../lib.sh"
ci_install cmake ninja-build gcc g++ pkg-config python3 python3-dev python3-venv python3-pip \
  python3-setuptools python3-wheel python3-wheel-whl mypy \
  python3-dask python3-distributed python3-pandas python3-numpy

echo "--- type hints"
(cd bindings/python && mypy tcconv)

python=/usr/bin/python3
if [[ -f build/release/CMakeCache.txt ]]; then
  # The README's build was configured before this step installed the
  # wheel's build modules: name the interpreter that has them.
  build=build/release
  cmake -S . -B "$build" -DTCCONV_WHEEL_PYTHON=$python >/dev/null
else
  build=build/ci-python
  rm -rf "$build"
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_C_COMPILER=gcc \
    -DCMAKE_CXX_COMPILER=g++ -DTCCONV_BUILD_TESTS=OFF -DTCCONV_WHEEL_PYTHON=$python >/dev/null
fi
# Everything the install components below carry (the man pages of the
# development component too), and the wheel.
cmake --build "$build" --target all python-wheel

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir "$scratch/run"
tests=$PWD/bindings/python/tests
unset TCCONV_LIBRARY PYTHONPATH

# run_suite LABEL PYTHON [VAR=VALUE...]: the unit tests and doctests of the
# package that PYTHON imports, which must come from outside the source tree.
run_suite() {
  local label=$1 py=$2
  shift 2
  echo "--- $label"
  mkdir -p "$scratch/run"
  (cd "$scratch/run" && env "$@" "$py" -c '
import os, sys, tcconv
where = os.path.realpath(tcconv.__file__)
print("tcconv", tcconv.__version__, "from", where)
print("library", next(line.split()[-1] for line in open("/proc/self/maps")
                     if "libtcconv.so" in line))
sys.exit(where.startswith(os.path.realpath(sys.argv[1])))' "$PWD" &&
    env "$@" "$py" -m unittest discover -v -s "$tests" -t "$tests" 2>&1 | tee "$scratch/unittest.log" &&
    require_ran test_columns.DaskTest "$scratch/unittest.log")
}

# require_ran PATTERN LOG: the verbose unittest LOG shows a test of the
# class PATTERN run, and none of it skipped (Debian's Python has what they need).
require_ran() {
  if grep -E "\($1[.)].* \.\.\. skipped" "$2"; then
    echo "FAIL $1 skipped under $python, which CI gives what it needs" >&2
    return 1
  fi
  grep -qE "\($1\.test" "$2" || { echo "FAIL $1 did not run" >&2; return 1; }
}

wheel_venv=$scratch/wheel-venv
$python -m venv --system-site-packages "$wheel_venv"
"$wheel_venv/bin/pip" install --quiet --no-index "$build"/python-wheel/dist/tcconv-*.whl

stage=$scratch/stage
for component in runtime development; do
  cmake --install "$build" --prefix "$stage" --component $component >/dev/null
done
source_venv=$scratch/source-venv
$python -m venv --system-site-packages "$source_venv"
# The build backend comes from Debian's wheels, not from an index.
"$source_venv/bin/pip" install --quiet --no-index --find-links /usr/share/python-wheels setuptools wheel
PKG_CONFIG_PATH=$(dirname "$(find "$stage" -name tcconv.pc | head -1)") \
  "$source_venv/bin/pip" install --quiet --no-index --no-build-isolation ./bindings/python
rm -rf bindings/python/build bindings/python/*.egg-info

# Each suite in a run folder of its own; their logs are printed in order.
(scratch=$scratch/wheel && run_suite "wheel in a fresh venv" "$wheel_venv/bin/python") \
  >"$scratch/wheel.log" 2>&1 &
wheel_pid=$!
(scratch=$scratch/source && run_suite "pip install ./bindings/python against a staged library" \
  "$source_venv/bin/python") >"$scratch/source.log" 2>&1 &
source_pid=$!
status=0
wait $wheel_pid || status=1
wait $source_pid || status=1
cat "$scratch/wheel.log" "$scratch/source.log"
[[ $status -eq 0 ]] || { echo "FAIL a suite failed" >&2; exit 1; }

echo "--- the Python examples of the README and docs/, on the wheel"
"$wheel_venv/bin/python" tests/docs/run_examples.py run --lang python --no-skip README.md docs/*.md

echo "--- cmake --install with the default prefix"
root=$scratch/root
for component in runtime python; do
  DESTDIR=$root cmake --install "$build" --component $component >/dev/null
done
site=$(cd "$root" && find usr/local -type d -name dist-packages | head -1)
$python -c 'import sys; sys.exit("/" + sys.argv[1] not in sys.path)' "$site" ||
  { echo "FAIL /$site is not on $python's path" >&2; exit 1; }
# The package finds the library from its own folder, as it would in /.
(cd "$scratch/run" && $python -c '
import sys; sys.path.insert(0, sys.argv[1])
import tcconv
loaded = next(line.split()[-1] for line in open("/proc/self/maps")
              if "libtcconv.so" in line)
assert loaded.startswith(sys.argv[2]), loaded
print(tcconv.Timecode.parse("01:00:00;00", "df").count)' "$root/$site" "$root")
echo "python: 4 passed, 0 failed"
