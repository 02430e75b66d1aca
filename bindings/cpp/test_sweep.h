// How much of a day the whole-day tests of the value layer cover. Release
// builds sweep every count and every label; unoptimised builds (the
// sanitizer presets) sweep the first two hours and the last one, which
// keep the midnight wrap, the ten-minute blocks and the 1200-label cycle.
// TCCONV_SWEEP=full or TCCONV_SWEEP=short in the environment overrides.
#ifndef TCCONV_BINDINGS_CPP_TEST_SWEEP_H
#define TCCONV_BINDINGS_CPP_TEST_SWEEP_H

#include <stdint.h>
#include <stdlib.h>
#include <string.h>

namespace tcconv_test {

inline bool FullSweep() {
  if (const char* env = getenv("TCCONV_SWEEP"))
    return strcmp(env, "short") != 0;
#ifdef NDEBUG
  return true;
#else
  return false;
#endif
}

// Whether an hour of the day is swept.
inline bool SweepsHour(uint32_t hour) {
  return FullSweep() || hour < 2 || hour == 23;
}

// Calls visit(count) for the counts of [0, day) that the sweep covers:
// all of them, or those of the first two hours and the last one.
template <typename Visit>
void ForSweptCounts(uint32_t day, Visit visit) {
  const uint32_t hour = day / 24;
  for (uint32_t n = 0; n < day; ++n) {
    if (!FullSweep() && n == 2 * hour) n = day - hour;
    visit(n);
  }
}

}  // namespace tcconv_test

#endif  // TCCONV_BINDINGS_CPP_TEST_SWEEP_H
