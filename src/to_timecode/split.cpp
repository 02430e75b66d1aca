#include "to_timecode/split.h"

namespace tcconv {

uint32_t LimitFlaggedCount(uint32_t count, uint32_t tctype, const SplitRow& row,
                           bool& replaced_in_extended) {
  const uint32_t shift = FieldShift(tctype);
  if (HasFlag(tctype, TC_EXTENDED)) {
    // The bound and replacement apply to the count as given, a field count
    // under TC_FIELDS.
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
  // Up to the second field of one day past the last frame, a field count
  // stays; any greater becomes the last frame, not shifted.
  if (count <= (row.day_limit << shift) + 1) return count >> shift;
  return row.day_limit;
}

TimecodeFields DecomposeIrig(uint32_t value, uint32_t tctype) {
  NamedFields t = {value >> 26, (value >> 20) & 0x3Fu, (value >> 14) & 0x3Fu,
                   ((value & 0x3FFFu) / 10) & 0xFFu};
  switch (IrigSubtype(tctype)) {
    case 1:          // A
    case 2:          // B
    case 3:          // D
    case 4:          // E
    case 6:          // H
      t.frames = 0;  // these subtypes carry whole seconds only
      break;
    default:
      break;
  }
  return Order(t, tctype);
}

}  // namespace tcconv
