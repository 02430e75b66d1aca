#!/usr/bin/env bash
# Builds the libFuzzer targets (clang, AddressSanitizer and
# UndefinedBehaviorSanitizer) and runs each from its seed corpus for a
# fixed time, two at a time; any crash, sanitizer report or broken
# invariant fails the step and leaves the input under build/ci-fuzz/.
source "$(dirname "$0")/../lib.sh"
ci_install clang libclang-rt-14-dev cmake ninja-build

# The corpora are replayed by every test suite; this is a short search
# past them. Longer runs: FUZZ_SECONDS=600.
seconds=${FUZZ_SECONDS:-20}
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

# Two targets at a time, one per core.
status=0
mapfile -t targets < <(ci_fuzz_targets)
for ((i = 0; i < ${#targets[@]}; i += 2)); do
  pids=()
  for t in "${targets[@]:i:2}"; do
    run "$t" &
    pids+=($!)
  done
  for p in "${pids[@]}"; do wait "$p" || status=1; done
done
exit $status
