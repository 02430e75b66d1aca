// Shared by the value layer's tests: the types that have a count, as test
// parameters, and how much of a day the whole-day tests cover. Release
// builds sweep every count and every label; unoptimised builds (the
// sanitizer presets) sweep the first hour and the last one, which keep the
// midnight wrap, the ten-minute blocks and the 1200-label cycle.
// TCCONV_SWEEP=full or TCCONV_SWEEP=short in the environment overrides.
#ifndef TCCONV_BINDINGS_CPP_TEST_SWEEP_H
#define TCCONV_BINDINGS_CPP_TEST_SWEEP_H

#include <stdint.h>
#include <stdlib.h>
#include <string.h>

#include <ostream>
#include <string>
#include <vector>

#include "gtest/gtest.h"
#include "tcconv.hpp"

namespace tcconv {
// What gtest prints for a type parameter: its name, not its bytes.
inline void PrintTo(Type type, std::ostream* os) { *os << TypeNameOf(type); }
}  // namespace tcconv

namespace tcconv_test {

// Every type with a frame count, in the order of the type table.
inline std::vector<tcconv::Type> CountedTypes() {
  std::vector<tcconv::Type> types;
  for (const tcconv::TypeFacts& row : tcconv::kTypeFacts)
    if (row.labels != 0) types.push_back(row.type);
  return types;
}

// A type's name ("df") as the name of a parameterised test.
inline std::string NameOf(const testing::TestParamInfo<tcconv::Type>& info) {
  return std::string(tcconv::TypeNameOf(info.param));
}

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
  return FullSweep() || hour == 0 || hour == 23;
}

// Calls visit(count) for the counts of [0, day) that the sweep covers:
// all of them, or those of the first hour and the last one, where a test
// that makes many calls per count may also take only every short_stride-th.
template <typename Visit>
void ForSweptCounts(uint32_t day, Visit visit, uint32_t short_stride = 1) {
  const bool full = FullSweep();
  const uint32_t hour = day / 24;
  const uint32_t step = full ? 1 : short_stride;
  for (uint32_t n = 0; n < day; n += step) {
    if (!full && n >= hour && n < day - hour) n = day - hour;
    visit(n);
  }
}

}  // namespace tcconv_test

#endif  // TCCONV_BINDINGS_CPP_TEST_SWEEP_H
