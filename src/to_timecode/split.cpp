#include "to_timecode/split.h"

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

Hmsf Saturated(const SplitRow& row) { return {99, 59, 59, row.saturated_frames}; }

Hmsf SplitCount(uint32_t count, const SplitRow& row, bool replaced_in_extended) {
  uint32_t value = count;
  // 23.98 drop frame: count n is the label of index n + n / 1199, so the
  // label of index 1199 mod 1200 is never written. An extended-range
  // replacement is a label count already.
  if (row.split == Split::k24Skip1200 && !replaced_in_extended)
    value = count + count / 1199;
  if (value >= kOverflowLimit) return Saturated(row);
  switch (row.split) {
    case Split::k24:
    case Split::k24Skip1200:
      return SplitPlain<Split::k24>(value);
    case Split::k25:
      return SplitPlain<Split::k25>(value);
    case Split::k30:
      return SplitPlain<Split::k30>(value);
    case Split::k50:
      return SplitPlain<Split::k50>(value);
    case Split::k60:
      return SplitPlain<Split::k60>(value);
    case Split::k100:
      return SplitPlain<Split::k100>(value);
    case Split::kDrop2997:
      return SplitDropFrame<Split::kDrop2997>(value);
    case Split::kDrop5994:
      return SplitDropFrame<Split::kDrop5994>(value);
    case Split::kIrig:
      break;
  }
  return {0, 0, 0, 0};
}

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

TimecodeFields Order(const Hmsf& t, uint32_t tctype) {
  const auto h = static_cast<uint8_t>(t.hours);
  const auto m = static_cast<uint8_t>(t.minutes);
  const auto s = static_cast<uint8_t>(t.seconds);
  const auto f = static_cast<uint8_t>(t.frames);
  if (HasFlag(tctype, TC_REVERSE)) return {{f, s, m, h}};
  return {{h, m, s, f}};
}

}  // namespace

Decomposition Decompose(uint32_t count, uint32_t tctype) {
  const uint32_t code = TypeCode(tctype);
  const SplitRow& row = FindSplitRow(code);
  if (row.split == Split::kIrig) return {Order(UnpackIrig(count, tctype), tctype), &row};

  bool replaced_in_extended = false;
  const uint32_t frames = LimitCount(count, tctype, row, replaced_in_extended);
  Hmsf t = SplitCount(frames, row, replaced_in_extended);
  if (HasFlag(tctype, TC_FRAME_PAIRS) && IsFramePairType(code)) t.frames >>= 1;
  return {Order(t, tctype), &row};
}

}  // namespace tcconv
