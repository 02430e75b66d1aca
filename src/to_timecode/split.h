// Decomposition of a frame count (or an IRIG time of day) into the
// TimecodeFields record that every writer of tc2String stores.
#ifndef TCCONV_SRC_TO_TIMECODE_SPLIT_H
#define TCCONV_SRC_TO_TIMECODE_SPLIT_H

#include <cstdint>

#include "types/split_rows.h"
#include "types/timecode_fields.h"

namespace tcconv {

// The record in output order (frame pairs and TC_REVERSE applied) and the
// type's row, which carries the characters of the text form.
struct Decomposition {
  TimecodeFields fields;
  const SplitRow* row;
};

Decomposition Decompose(uint32_t count, uint32_t tctype);

}  // namespace tcconv

#endif  // TCCONV_SRC_TO_TIMECODE_SPLIT_H
