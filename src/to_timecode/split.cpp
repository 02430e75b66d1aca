#include "to_timecode/split.h"

#include <bit>
#include <cstring>

#include "types/type_word.h"

namespace tcconv {
namespace {

// Hours, minutes, seconds and frames, before reordering.
struct Hmsf {
  uint32_t hours, minutes, seconds, frames;
};

// Brings the count into the type's range and into frames. Sets
// `replaced_in_extended` when TC_EXTENDED substituted the replacement
// count, which type 132 then takes as a label count.
uint32_t LimitCount(uint32_t count, uint32_t tctype, const SplitRow& row,
                    bool& replaced_in_extended) {
  const uint32_t shift = FieldShift(tctype);
  replaced_in_extended = false;
  if (HasFlag(tctype, TC_EXTENDED)) {
    if (row.extended_bound != 0 && count >= row.extended_bound) {
      count = row.extended_replacement;
      replaced_in_extended = true;
    }
    return count >> shift;
  }
  if (row.day_is_exclusive) {
    // The day D of a type whose day does not widen: the comparison ignores
    // TC_FIELDS, so a field count may reach only half a day.
    if (count > row.day_limit) count = row.day_limit - 1;
    return count >> shift;
  }
  // Exactly one day past the last frame (L + 1) still shows, as 24:00:00.
  if (count <= (row.day_limit << shift) + 1) return count >> shift;
  return row.day_limit;
}

template <Split kSplit>
Hmsf SplitPlain(uint32_t value) {
  constexpr SplitDivisors d = DivisorsOf(kSplit);
  const uint32_t in_hour = value % d.per_hour;
  const uint32_t in_minute = in_hour % d.per_minute;
  return {value / d.per_hour, in_hour / d.per_minute, in_minute / d.per_second,
          in_minute % d.per_second};
}

// Drop-frame labelling: the first minute of every ten carries all labels,
// each other minute starts at label `dropped`.
template <Split kSplit>
Hmsf SplitDropFrame(uint32_t value) {
  constexpr SplitDivisors d = DivisorsOf(kSplit);
  const uint32_t in_hour = value % d.per_hour;
  uint32_t minutes = (in_hour / d.per_ten_minutes) * 10;  // [0, 50]
  uint32_t in_block = in_hour % d.per_ten_minutes;
  if (in_block >= d.per_minute) {
    minutes += in_block / d.per_minute;
    in_block %= d.per_minute;
    // The block's first minute is longer by the dropped labels.
    if (in_block < d.dropped) {
      minutes -= 1;
      in_block += d.per_minute;
    }
  }
  return {value / d.per_hour, minutes, in_block / d.per_second,
          in_block % d.per_second};
}

// The record in output order. The fields are packed into one word, hours in
// the lowest byte, so that reversing the order is a byte swap.
TimecodeFields Order(const Hmsf& t, uint32_t tctype) {
  uint32_t word = (t.hours & 0xFFu) | (t.minutes & 0xFFu) << 8 |
                  (t.seconds & 0xFFu) << 16 | (t.frames & 0xFFu) << 24;
  if (HasFlag(tctype, TC_REVERSE)) word = __builtin_bswap32(word);
  if constexpr (std::endian::native == std::endian::big)
    word = __builtin_bswap32(word);
  TimecodeFields fields;
  std::memcpy(fields.at, &word, sizeof word);
  return fields;
}

}  // namespace

template <Split kSplit>
TimecodeFields DecomposeWith(uint32_t count, uint32_t tctype, const SplitRow& row) {
  bool replaced_in_extended = false;
  uint32_t value = LimitCount(count, tctype, row, replaced_in_extended);
  // 23.98 drop frame: count n is the label of index n + n / 1199, so the
  // label of index 1199 mod 1200 is never written. An extended-range
  // replacement is a label count already.
  if constexpr (kSplit == Split::k24Skip1200) {
    if (!replaced_in_extended) value += value / 1199;
  }
  if (value >= kOverflowLimit) {
    Hmsf saturated = {99, 59, 59, row.saturated_frames};
    if constexpr (kSplit == Split::k50 || kSplit == Split::k60 ||
                  kSplit == Split::kDrop5994) {
      if (HasFlag(tctype, TC_FRAME_PAIRS)) saturated.frames >>= 1;
    }
    return Order(saturated, tctype);
  }
  Hmsf t;
  if constexpr (kSplit == Split::kDrop2997 || kSplit == Split::kDrop5994) {
    t = SplitDropFrame<kSplit>(value);
  } else if constexpr (kSplit == Split::k24Skip1200) {
    t = SplitPlain<Split::k24>(value);
  } else {
    t = SplitPlain<kSplit>(value);
  }
  // Only the 50 and 60 label types (16, 32, 34, 64) count frame pairs.
  if constexpr (kSplit == Split::k50 || kSplit == Split::k60 ||
                kSplit == Split::kDrop5994) {
    if (HasFlag(tctype, TC_FRAME_PAIRS)) t.frames >>= 1;
  }
  return Order(t, tctype);
}

template TimecodeFields DecomposeWith<Split::k24>(uint32_t, uint32_t, const SplitRow&);
template TimecodeFields DecomposeWith<Split::k25>(uint32_t, uint32_t, const SplitRow&);
template TimecodeFields DecomposeWith<Split::k30>(uint32_t, uint32_t, const SplitRow&);
template TimecodeFields DecomposeWith<Split::k50>(uint32_t, uint32_t, const SplitRow&);
template TimecodeFields DecomposeWith<Split::k60>(uint32_t, uint32_t, const SplitRow&);
template TimecodeFields DecomposeWith<Split::k100>(uint32_t, uint32_t, const SplitRow&);
template TimecodeFields DecomposeWith<Split::kDrop2997>(uint32_t, uint32_t, const SplitRow&);
template TimecodeFields DecomposeWith<Split::kDrop5994>(uint32_t, uint32_t, const SplitRow&);
template TimecodeFields DecomposeWith<Split::k24Skip1200>(uint32_t, uint32_t, const SplitRow&);

namespace {

// IRIG time value: hours in bits 26-31, minutes 20-25, seconds 14-19 and
// milliseconds 0-13, none range-checked.
Hmsf UnpackIrig(uint32_t value, uint32_t tctype) {
  Hmsf t = {value >> 26, (value >> 20) & 0x3Fu, (value >> 14) & 0x3Fu,
            ((value & 0x3FFFu) / 10) & 0xFFu};
  switch (IrigSubtype(tctype)) {
    case 1:  // A
    case 2:  // B
    case 3:  // D
    case 4:  // E
    case 6:  // H
      t.frames = 0;  // these subtypes carry whole seconds only
      break;
    default:
      break;
  }
  return t;
}

}  // namespace

TimecodeFields DecomposeIrig(uint32_t value, uint32_t tctype) {
  return Order(UnpackIrig(value, tctype), tctype);
}

}  // namespace tcconv
