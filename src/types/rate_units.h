// The units of counting at a label rate, the one fact that the day, the
// split of a count and the sum of its fields share: how many frames make an
// hour, ten minutes, a minute and a second.
#ifndef TCCONV_SRC_TYPES_RATE_UNITS_H
#define TCCONV_SRC_TYPES_RATE_UNITS_H

#include <cstdint>

namespace tcconv {

// For drop-frame counting per_minute is the length of a minute that starts
// with dropped labels; the first minute of every ten carries all labels,
// so a ten-minute block holds one full minute and nine short ones. Without
// dropped labels per_ten_minutes is 10 per_minute.
struct RateUnits {
  uint32_t per_hour, per_ten_minutes, per_minute, per_second, dropped;
};

// The units of `per_second` labels a second, of which `dropped` are left
// out at the start of nine minutes in every ten.
constexpr RateUnits UnitsOf(uint32_t per_second, uint32_t dropped) {
  const uint32_t per_minute = 60 * per_second - dropped;
  const uint32_t per_ten_minutes = 60 * per_second + 9 * per_minute;
  return {6 * per_ten_minutes, per_ten_minutes, per_minute, per_second,
          dropped};
}
static_assert(UnitsOf(30, 2).per_hour == 107892 &&
              UnitsOf(30, 2).per_ten_minutes == 17982 &&
              UnitsOf(30, 2).per_minute == 1798);
static_assert(UnitsOf(60, 4).per_hour == 215784 &&
              UnitsOf(24, 0).per_hour == 86400);

// The frames field of the 50 and 60 label rates may count frame pairs.
constexpr bool CountsFramePairs(uint32_t per_second) {
  return per_second == 50 || per_second == 60;
}

}  // namespace tcconv

#endif  // TCCONV_SRC_TYPES_RATE_UNITS_H
