// Decomposition of a frame count (or an IRIG time of day) into the
// TimecodeFields record that every writer of tc2String stores.
#ifndef TCCONV_SRC_TO_TIMECODE_SPLIT_H
#define TCCONV_SRC_TO_TIMECODE_SPLIT_H

#include <cstdint>

#include "types/split_rows.h"
#include "types/timecode_fields.h"
#include "types/type_word.h"

namespace tcconv {

// The count brought into the type's range with TC_EXTENDED or TC_FIELDS
// set, as a frame count. Sets `replaced_in_extended` when TC_EXTENDED put
// the replacement in its place, which 23.98 drop frame takes as a label
// count.
uint32_t LimitFlaggedCount(uint32_t count, uint32_t tctype, const SplitRow& row,
                           bool& replaced_in_extended);

// The record of an IRIG time value: hours in bits 26-31, minutes 20-25,
// seconds 14-19, milliseconds 0-13, kept to hundredths by the subtype.
TimecodeFields DecomposeIrig(uint32_t value, uint32_t tctype);

// The record in output order. Every field is below 256: hours at most 99
// (63 for IRIG), minutes and seconds below 64, frames at most 255.
[[gnu::always_inline]] inline TimecodeFields Order(const NamedFields& t,
                                                   uint32_t tctype) {
  if (HasFlag(tctype, TC_REVERSE))
    return {t.frames, t.seconds, t.minutes, t.hours};
  return {t.hours, t.minutes, t.seconds, t.frames};
}

template <Split kSplit>
[[gnu::always_inline]] inline NamedFields SplitPlain(uint32_t value) {
  constexpr RateUnits d = DivisorsOf(kSplit);
  const uint32_t hours = value / d.per_hour;
  const uint32_t in_hour = value - hours * d.per_hour;
  const uint32_t minutes = in_hour / d.per_minute;
  const uint32_t in_minute = in_hour - minutes * d.per_minute;
  const uint32_t seconds = in_minute / d.per_second;
  return {hours, minutes, seconds, in_minute - seconds * d.per_second};
}

// Drop-frame labelling: the first minute of every ten carries all labels,
// each other minute starts at label `dropped`.
template <Split kSplit>
[[gnu::always_inline]] inline NamedFields SplitDropFrame(uint32_t value) {
  constexpr RateUnits d = DivisorsOf(kSplit);
  const uint32_t hours = value / d.per_hour;
  const uint32_t in_hour = value - hours * d.per_hour;
  const uint32_t blocks = in_hour / d.per_ten_minutes;  // [0, 5]
  uint32_t minutes = blocks * 10;
  uint32_t in_block = in_hour - blocks * d.per_ten_minutes;
  if (in_block >= d.per_minute) {
    const uint32_t more = in_block / d.per_minute;
    minutes += more;
    in_block -= more * d.per_minute;
    // The block's first minute is longer by the dropped labels.
    if (in_block < d.dropped) {
      minutes -= 1;
      in_block += d.per_minute;
    }
  }
  const uint32_t seconds = in_block / d.per_second;
  return {hours, minutes, seconds, in_block - seconds * d.per_second};
}

template <Split kSplit>
[[gnu::always_inline]] inline NamedFields SplitValue(uint32_t value) {
  if constexpr (kSplit == Split::kDrop2997 || kSplit == Split::kDrop5994) {
    return SplitDropFrame<kSplit>(value);
  } else if constexpr (kSplit == Split::k24Skip1200) {
    return SplitPlain<Split::k24>(value);
  } else {
    return SplitPlain<kSplit>(value);
  }
}

// The record in output order (frame pairs and TC_REVERSE applied) of a
// count of the type of row kIndex of kSplitIndex: the count is brought
// into the type's range, split, saturated at the overflow limit, and its
// frames halved where they count frame pairs.
template <uint8_t kIndex>
[[gnu::always_inline]] inline TimecodeFields DecomposeWith(uint32_t count,
                                                           uint32_t tctype) {
  constexpr const SplitRow& kRow = SplitRowAt(kIndex);
  constexpr Split kSplit = kRow.split;
  uint32_t value;
  bool replaced_in_extended = false;
  bool saturated = false;
  if ((tctype & (TC_EXTENDED | TC_FIELDS)) == 0) {
    // The day rule alone. A count of exactly one day still shows, as
    // 24:00:00; no such value reaches the overflow limit.
    if constexpr (kRow.day_is_exclusive) {
      value = count > kRow.day_limit ? kRow.day_limit - 1 : count;
    } else {
      value = count <= kRow.day_limit + 1 ? count : kRow.day_limit;
    }
    if constexpr (kSplit == Split::k24Skip1200) value += value / 1199;
  } else {
    value = LimitFlaggedCount(count, tctype, kRow, replaced_in_extended);
    // 23.98 drop frame: count n is the label of index n + n / 1199, so the
    // label of index 1199 mod 1200 is never written. An extended-range
    // replacement is a label count already.
    if constexpr (kSplit == Split::k24Skip1200) {
      if (!replaced_in_extended) value += value / 1199;
    }
    saturated = value >= kOverflowLimit;
  }
  NamedFields t = saturated ? NamedFields{99, 59, 59, kRow.saturated_frames}
                            : SplitValue<kSplit>(value);
  // Only the 50 and 60 label types count frame pairs.
  if constexpr (CountsFramePairs(DivisorsOf(kSplit).per_second)) {
    if (HasFlag(tctype, TC_FRAME_PAIRS)) t.frames >>= 1;
  }
  return Order(t, tctype);
}

}  // namespace tcconv

#endif  // TCCONV_SRC_TO_TIMECODE_SPLIT_H
