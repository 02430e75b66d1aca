// The weighted sums of tc2Frame, one per row of the type table, with the
// row's weights fixed at compile time.
#ifndef TCCONV_SRC_FROM_TIMECODE_SUM_H
#define TCCONV_SRC_FROM_TIMECODE_SUM_H

#include <cstdint>
#include <type_traits>

#include "types/sum_rows.h"
#include "types/timecode_fields.h"
#include "types/type_word.h"

namespace tcconv {

inline constexpr uint32_t kNoCount = 0xFFFFFFFFu;

inline int32_t Store(uint32_t value, uint32_t* count) {
  if (count != nullptr) *count = value;
  return static_cast<int32_t>(value);
}

template <uint8_t kIndex>
using SumIndex = std::integral_constant<uint8_t, kIndex>;

// Calls sum(SumIndex<i>{}) for row i of kSumIndex, or none() for a type
// code without a row.
template <typename Sum, typename None>
[[gnu::always_inline]] inline int32_t WithSumRow(uint32_t code, Sum&& sum,
                                                 None&& none) {
  static_assert(kSumRowCount == 11, "WithSumRow has a case for each row");
  static_assert([] {
    for (const uint8_t row : kSumIndex)
      if (row > kSumRowCount) return false;
    return true;
  }());
  switch (kSumIndex[code & 0xFFu]) {
    case 0:
      return sum(SumIndex<0>{});
    case 1:
      return sum(SumIndex<1>{});
    case 2:
      return sum(SumIndex<2>{});
    case 3:
      return sum(SumIndex<3>{});
    case 4:
      return sum(SumIndex<4>{});
    case 5:
      return sum(SumIndex<5>{});
    case 6:
      return sum(SumIndex<6>{});
    case 7:
      return sum(SumIndex<7>{});
    case 8:
      return sum(SumIndex<8>{});
    case 9:
      return sum(SumIndex<9>{});
    case 10:
      return sum(SumIndex<10>{});
    case kSumRowCount:
      return none();
    default:
      // kSumIndex holds row numbers and kSumRowCount alone.
      __builtin_unreachable();
  }
}

// The same, storing and returning -1 for a type code without a row.
template <typename Sum>
[[gnu::always_inline]] inline int32_t WithSumRow(uint32_t code, uint32_t* count,
                                                 Sum&& sum) {
  return WithSumRow(code, sum, [&] { return Store(kNoCount, count); });
}

// The frame number of hundredths of a second in the millisecond form:
// (10 x hundredths) / the frame duration, at most 99.
template <uint8_t kIndex>
constexpr uint32_t FrameOfHundredths(uint32_t hundredths) {
  return 10 * hundredths / kSumRows[kIndex].frame_ms;
}

// The count of the fields by the row's weights, with frame pairs and video
// fields. Fields are not range-checked: up to 255 each, the count stays
// below 2^31 even doubled.
template <uint8_t kIndex>
[[gnu::always_inline]] inline int32_t SumFields(const NamedFields& fields,
                                                uint32_t tctype,
                                                uint32_t* count) {
  constexpr const SumRow& kRow = kSumRows[kIndex];
  const uint32_t hours = fields.hours;
  const uint32_t minutes = fields.minutes;
  const uint32_t seconds = fields.seconds;
  const uint32_t frames = fields.frames;
  // per_ten_minutes (m / 10) + per_minute (m mod 10), with one division:
  // each full ten minutes adds what ten of its shorter minutes lack.
  constexpr RateUnits kWeights = kRow.weights;
  constexpr uint32_t kTenMinuteExtra =
      kWeights.per_ten_minutes - 10 * kWeights.per_minute;
  uint32_t labels = kWeights.per_hour * hours + kWeights.per_minute * minutes +
                    kWeights.per_second * seconds + frames;
  if constexpr (kTenMinuteExtra != 0)
    labels += kTenMinuteExtra * (minutes / 10);
  // 23.98 drop frame: one frame less for every full 1200 labels.
  if constexpr (kRow.drops_one_in_1200) labels -= labels / 1200;
  if constexpr (kRow.frame_pairs) {
    if (HasFlag(tctype, TC_FRAME_PAIRS)) labels += frames;
  }
  return Store(labels << FieldShift(tctype), count);
}

}  // namespace tcconv

#endif  // TCCONV_SRC_FROM_TIMECODE_SUM_H
