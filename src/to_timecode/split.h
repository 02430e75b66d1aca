// Decomposition of a frame count (or an IRIG time of day) into the
// TimecodeFields record that every writer of tc2String stores.
#ifndef TCCONV_SRC_TO_TIMECODE_SPLIT_H
#define TCCONV_SRC_TO_TIMECODE_SPLIT_H

#include <cstdint>

#include "types/split_rows.h"
#include "types/timecode_fields.h"

namespace tcconv {

// The record in output order (frame pairs and TC_REVERSE applied) of a
// count of a type whose row has the split kSplit: the count is brought
// into the type's range, split, saturated at the overflow limit, and its
// frames halved when they count frame pairs. Instantiated for every split
// but kIrig.
template <Split kSplit>
TimecodeFields DecomposeWith(uint32_t count, uint32_t tctype, const SplitRow& row);

// The record of an IRIG time value: hours in bits 26-31, minutes 20-25,
// seconds 14-19, milliseconds 0-13, kept to hundredths by the subtype.
TimecodeFields DecomposeIrig(uint32_t value, uint32_t tctype);

}  // namespace tcconv

#endif  // TCCONV_SRC_TO_TIMECODE_SPLIT_H
