// The four writers of tc2String. Each stores a finished TimecodeFields
// record; none masks, tests or clamps a field.
#ifndef TCCONV_SRC_TO_TIMECODE_WRITERS_H
#define TCCONV_SRC_TO_TIMECODE_WRITERS_H

#include <cstdint>

#include "types/split_rows.h"
#include "types/timecode_fields.h"

namespace tcconv {

// Text form: 1 to 13 characters and a NUL, nothing after it.
void WriteText(const TimecodeFields& fields, const SplitRow& row,
               uint32_t tctype, char* out);

// BCD form: four bytes of two BCD digits, flags in byte 0.
void WriteBcd(const TimecodeFields& fields, uint32_t tctype, char* out);

// Byte form: four plain bytes.
void WriteBytes(const TimecodeFields& fields, char* out);

// Packed form: one native 32-bit word, standard or shifted layout, with
// or without the caller's outside bits.
void WritePacked(const TimecodeFields& fields, uint32_t tctype, char* out);

}  // namespace tcconv

#endif  // TCCONV_SRC_TO_TIMECODE_WRITERS_H
