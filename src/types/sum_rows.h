// Per-type facts that the timecode-to-count direction reads: the weights
// of the four fields and the frame duration of the millisecond form. This
// list of codes belongs to tc2Frame alone; a code without a row has no
// count.
#ifndef TCCONV_SRC_TYPES_SUM_ROWS_H
#define TCCONV_SRC_TYPES_SUM_ROWS_H

#include <array>
#include <cstdint>

#include "tcconv.h"
#include "types/type_word.h"

namespace tcconv {

// count = per_hour h + per_ten_minutes (m / 10) + per_minute (m mod 10)
//       + per_second s + f,
// and for 23.98 drop frame that label count c becomes c - c / 1200.
// A type without dropped labels has per_ten_minutes = 10 per_minute.
struct SumRow {
  uint32_t code;
  uint32_t per_hour, per_ten_minutes, per_minute, per_second;
  bool drops_one_in_1200;
  bool frame_pairs;  // TC_FRAME_PAIRS applies
  uint8_t frame_ms;  // frame duration in whole milliseconds
};

inline constexpr SumRow kSumRows[] = {
    {TC_TYPE_FILM, 86400, 14400, 1440, 24, false, false, 42},
    {TC_TYPE_NDF, 108000, 18000, 1800, 30, false, false, 33},
    {TC_TYPE_DF, 107892, 17982, 1798, 30, false, false, 33},
    {TC_TYPE_PAL, 90000, 15000, 1500, 25, false, false, 40},
    {TC_TYPE_PAL_720P, 180000, 30000, 3000, 50, false, true, 20},
    {TC_TYPE_DF_720P, 215784, 35964, 3596, 60, false, true, 17},
    // Read with two labels dropped per minute, although written with four.
    {TC_TYPE_DF_720P_B, 215892, 35982, 3598, 60, false, true, 17},
    {TC_TYPE_NDF_720P, 216000, 36000, 3600, 60, false, true, 17},
    {TC_TYPE_HUNDREDTHS, 360000, 60000, 6000, 100, false, false, 10},
    {TC_TYPE_FILM_2398, 86400, 14400, 1440, 24, false, false, 42},
    {TC_TYPE_FILM_2398_DF, 86400, 14400, 1440, 24, true, false, 42},
};

// Minutes, ten-minute blocks and hours nest: a ten-minute block is one full
// minute and nine that may drop labels, an hour six blocks.
constexpr bool WeightsNest(const SumRow& row) {
  return row.per_ten_minutes == 60 * row.per_second + 9 * row.per_minute &&
         row.per_hour == 6 * row.per_ten_minutes;
}
constexpr bool AllWeightsNest() {
  for (const SumRow& row : kSumRows)
    if (!WeightsNest(row)) return false;
  return true;
}
static_assert(AllWeightsNest(), "sum weights disagree");

// The frames field counts frame pairs only for the 50 and 60 label types.
constexpr bool FramePairsMatchRate() {
  for (const SumRow& row : kSumRows)
    if (row.frame_pairs != (row.per_second >= 50 && row.per_second <= 60))
      return false;
  return true;
}
static_assert(FramePairsMatchRate(), "frame pairs on the wrong types");

inline constexpr uint8_t kSumRowCount = sizeof kSumRows / sizeof kSumRows[0];

inline constexpr std::array<uint8_t, 256> kSumIndex = BuildCodeIndex(kSumRows);

// The row of a type code, or nullptr when the type has no count.
constexpr const SumRow* FindSumRow(uint32_t code) {
  const uint8_t i = kSumIndex[code & 0xFFu];
  return i == kSumRowCount ? nullptr : &kSumRows[i];
}
static_assert(FindSumRow(TC_TYPE_IRIG) == nullptr && FindSumRow(0) == nullptr);
static_assert(kSumRowCount == 11, "tc2Frame dispatches on eleven rows");

}  // namespace tcconv

#endif  // TCCONV_SRC_TYPES_SUM_ROWS_H
