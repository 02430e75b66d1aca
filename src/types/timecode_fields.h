// The record that both converters work on between a count and an encoding.
#ifndef TCCONV_SRC_TYPES_TIMECODE_FIELDS_H
#define TCCONV_SRC_TYPES_TIMECODE_FIELDS_H

#include <cstdint>

namespace tcconv {

// Four 8-bit fields by position. Positions 0 to 3 hold hours, minutes,
// seconds and frames, or under TC_REVERSE frames, seconds, minutes and
// hours; every encoding stores them by position. For IRIG the frames field
// holds hundredths of a second. No field is range-checked. Each value is
// below 256 and kept in a full word, so that the record lives in
// registers between the split and the writer.
struct TimecodeFields {
  uint32_t p0, p1, p2, p3;
};

// The same record by name: what a split gives before it is put in output
// order, and what the readers hand to the summing step.
struct NamedFields {
  uint32_t hours, minutes, seconds, frames;
};

}  // namespace tcconv

#endif  // TCCONV_SRC_TYPES_TIMECODE_FIELDS_H
