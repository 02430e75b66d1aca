#!/usr/bin/env bash
# Builds the libFuzzer targets (clang, AddressSanitizer and
# UndefinedBehaviorSanitizer) and runs each from its seed corpus for a
# fixed time, two at a time; any crash, sanitizer report or broken
# invariant fails the step and leaves the input under build/ci-fuzz/.
set -euo pipefail
cd "$(dirname "$0")/../.."

export DEBIAN_FRONTEND=noninteractive
need=()
for p in clang libclang-rt-14-dev cmake ninja-build; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || need+=("$p")
done
if [ ${#need[@]} -gt 0 ]; then
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${need[@]}"
fi

seconds=${FUZZ_SECONDS:-40}
build=build/ci-fuzz
cmake --preset fuzz -B "$build" >/dev/null
cmake --build "$build" -j2

export ASAN_OPTIONS=halt_on_error=1:detect_leaks=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1

run() {
  local target=$1 work=$build/fuzz-work/$1
  rm -rf "$work"
  mkdir -p "$work/corpus" "$work/artifacts"
  # New inputs go to the first folder, so the checked-in seeds stay as
  # they are.
  if "$build/fuzz/fuzz_$target" -max_total_time="$seconds" -timeout=10 \
      -rss_limit_mb=2048 -print_final_stats=1 \
      -artifact_prefix="$work/artifacts/" \
      "$work/corpus" "fuzz/corpus/$target" >"$work/log" 2>&1; then
    echo "fuzz $target: $(grep -E '^Done' "$work/log")"
  else
    echo "fuzz $target: FAILED"
    tail -n 40 "$work/log"
    ls -l "$work/artifacts"
    return 1
  fi
}

status=0
run tc2frame & a=$!
run tc2string & b=$!
wait $a || status=1
wait $b || status=1
run add_colons & a=$!
run user_bits & b=$!
wait $a || status=1
wait $b || status=1
exit $status
