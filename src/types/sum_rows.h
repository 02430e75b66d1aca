// Per-type facts that the timecode-to-count direction reads: the weights
// of the four fields and the frame duration of the millisecond form, one
// row per type of the type table (tcconv/type_table.hpp) that has a
// count, in its order, built from it at compile time; a code without a
// row has no count. The weights are the rate units of the labels and the
// drops as the type is read: the second 59.94 drop-frame type is read
// with two labels a minute although it is written with four.
#ifndef TCCONV_SRC_TYPES_SUM_ROWS_H
#define TCCONV_SRC_TYPES_SUM_ROWS_H

#include <array>
#include <cstddef>
#include <cstdint>

#include "tcconv.h"
#include "tcconv/type_table.hpp"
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

// The rows of the types with a count, in the order of the type table.
inline constexpr std::size_t kCountedTypes = [] {
  std::size_t n = 0;
  for (const TypeRow& row : kTypeRows) n += row.labels != 0 ? 1 : 0;
  return n;
}();

constexpr std::array<SumRow, kCountedTypes> MakeSumRows() {
  std::array<SumRow, kCountedTypes> rows{};
  std::size_t n = 0;
  for (const TypeRow& row : kTypeRows)
    if (row.labels != 0)
      rows[n++] = MakeSumRow(row.code, row.labels, row.dropped_read,
                             row.skips_one_in_1200);
  return rows;
}
inline constexpr std::array<SumRow, kCountedTypes> kSumRows = MakeSumRows();
static_assert(kSumRows[0].frame_ms == 42 && kSumRows[1].frame_ms == 33 &&
              kSumRows[3].frame_ms == 40 && kSumRows[7].frame_ms == 17);

inline constexpr uint8_t kSumRowCount = kSumRows.size();

inline constexpr std::array<uint8_t, 256> kSumIndex = BuildCodeIndex(kSumRows);

// The row of a type code, or nullptr when the type has no count.
constexpr const SumRow* FindSumRow(uint32_t code) {
  const uint8_t i = kSumIndex[code & TC_TYPE_MASK];
  return i == kSumRowCount ? nullptr : &kSumRows[i];
}
static_assert(FindSumRow(TC_TYPE_IRIG) == nullptr && FindSumRow(0) == nullptr);
static_assert(kSumRowCount == 11, "tc2Frame dispatches on eleven rows");

}  // namespace tcconv

#endif  // TCCONV_SRC_TYPES_SUM_ROWS_H
