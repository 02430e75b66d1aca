// Per-type facts that the timecode-to-count direction reads: the weights
// of the four fields and the frame duration of the millisecond form. This
// list of codes belongs to tc2Frame alone; a code without a row has no
// count.
//
// Shared with the count-to-timecode direction, and proved equal to it for
// every code below: the weights, which are the rate units that tc2String
// splits by, and the one label in 1200 that 23.98 drop frame leaves out.
// Own to tc2Frame: the list of codes, that a code without a row has no
// count, and the two labels a minute with which the second 59.94
// drop-frame type is read although it is written with four.
#ifndef TCCONV_SRC_TYPES_SUM_ROWS_H
#define TCCONV_SRC_TYPES_SUM_ROWS_H

#include <array>
#include <cstdint>

#include "tcconv.h"
#include "types/rate_units.h"
#include "types/split_rows.h"
#include "types/type_word.h"

namespace tcconv {

// count = per_hour h + per_ten_minutes (m / 10) + per_minute (m mod 10)
//       + per_second s + f,
// and for 23.98 drop frame that label count c becomes c - c / 1200.
struct SumRow {
  uint32_t code;
  RateUnits weights;
  bool drops_one_in_1200;
  bool frame_pairs;  // TC_FRAME_PAIRS applies
  uint8_t frame_ms;  // frame duration in whole milliseconds, rounded
};

constexpr SumRow MakeSumRow(uint32_t code, uint32_t per_second,
                            uint32_t dropped, bool drops_one_in_1200) {
  return {code, UnitsOf(per_second, dropped), drops_one_in_1200,
          CountsFramePairs(per_second),
          static_cast<uint8_t>((1000 + per_second / 2) / per_second)};
}

inline constexpr SumRow kSumRows[] = {
    MakeSumRow(TC_TYPE_FILM, 24, 0, false),
    MakeSumRow(TC_TYPE_NDF, 30, 0, false),
    MakeSumRow(TC_TYPE_DF, 30, 2, false),
    MakeSumRow(TC_TYPE_PAL, 25, 0, false),
    MakeSumRow(TC_TYPE_PAL_720P, 50, 0, false),
    MakeSumRow(TC_TYPE_DF_720P, 60, 4, false),
    // Read with two labels dropped per minute, although written with four.
    MakeSumRow(TC_TYPE_DF_720P_B, 60, 2, false),
    MakeSumRow(TC_TYPE_NDF_720P, 60, 0, false),
    MakeSumRow(TC_TYPE_HUNDREDTHS, 100, 0, false),
    MakeSumRow(TC_TYPE_FILM_2398, 24, 0, false),
    MakeSumRow(TC_TYPE_FILM_2398_DF, 24, 0, true),
};
static_assert(kSumRows[0].frame_ms == 42 && kSumRows[1].frame_ms == 33 &&
              kSumRows[3].frame_ms == 40 && kSumRows[7].frame_ms == 17);

inline constexpr uint8_t kSumRowCount = sizeof kSumRows / sizeof kSumRows[0];

inline constexpr std::array<uint8_t, 256> kSumIndex = BuildCodeIndex(kSumRows);

// The row of a type code, or nullptr when the type has no count.
constexpr const SumRow* FindSumRow(uint32_t code) {
  const uint8_t i = kSumIndex[code & TC_TYPE_MASK];
  return i == kSumRowCount ? nullptr : &kSumRows[i];
}
static_assert(FindSumRow(TC_TYPE_IRIG) == nullptr && FindSumRow(0) == nullptr);
static_assert(kSumRowCount == 11, "tc2Frame dispatches on eleven rows");

// For every code that both directions count, a count is summed with the
// units it is split by and the same labels left out, the second 59.94
// drop-frame type excepted.
constexpr bool SameUnits(const RateUnits& a, const RateUnits& b) {
  return a.per_hour == b.per_hour && a.per_ten_minutes == b.per_ten_minutes &&
         a.per_minute == b.per_minute && a.per_second == b.per_second &&
         a.dropped == b.dropped;
}
constexpr bool SumsMatchSplits() {
  for (uint32_t code = 0; code < 256; ++code) {
    const SumRow* sum = FindSumRow(code);
    if (sum == nullptr || code == TC_TYPE_DF_720P_B) continue;
    const SplitRow& split = FindSplitRow(code);
    if (split.code != code) return false;  // counted by tc2Frame alone
    if (!SameUnits(sum->weights, DivisorsOf(split.split))) return false;
    if (sum->drops_one_in_1200 != (split.split == Split::k24Skip1200))
      return false;
  }
  return true;
}
static_assert(SumsMatchSplits(), "tc2Frame and tc2String count differently");

}  // namespace tcconv

#endif  // TCCONV_SRC_TYPES_SUM_ROWS_H
