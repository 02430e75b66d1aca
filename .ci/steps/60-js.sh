#!/usr/bin/env bash
# The JavaScript package: the WebAssembly build from Debian's clang 14 and
# wasi-libc, then the package tests (the calls, timecode values, agreement
# with the native library over whole days, the packed tarball installed
# offline, the calculator page in headless Chromium) and, with the tool of
# the release build, the value layer against the tool over whole days;
# then the bench once, and the JavaScript examples of the READMEs and
# docs/ (```js run) on the built package.
# The test files, and the whole-day tests of the longest ones, run side by
# side on every core (harness/run_shards.mjs).
source "$(dirname "$0")/../lib.sh"
ci_install clang-14 lld-14 wasi-libc libc++-14-dev-wasm32 libclang-rt-14-dev-wasm32 \
  cmake ninja-build gcc chromium
# Node 18 or later; a Node that ships its own npm needs no Debian npm.
command -v node >/dev/null || ci_install nodejs
command -v npm >/dev/null || ci_install npm

cd bindings/js
npm ci --no-audit --no-fund
npm run build
if [ -x ../../build/release/tools/tcconv ]; then
  TCCONV_CLI=$(cd ../../build/release/tools && pwd)/tcconv
  export TCCONV_CLI
fi
node harness/run_shards.mjs
# The bench once, which checks that both sides agree before it times them;
# its figures are not judged here.
node bench/format_parse.js --rounds 1 >/dev/null
/usr/bin/python3 ../../tests/docs/run_examples.py run --lang js --js-package . \
  ../../README.md ../../docs/*.md README.md
