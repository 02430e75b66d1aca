// The readers of tc2Frame: each turns one encoding into fields by name.
#ifndef TCCONV_SRC_FROM_TIMECODE_READERS_H
#define TCCONV_SRC_FROM_TIMECODE_READERS_H

#include <cstdint>

#include "types/sum_rows.h"
#include "types/timecode_fields.h"

namespace tcconv {

// What a scan of the text form found: up to eight digits, four bits each,
// the newest lowest; the number of digits seen; the type named by a type
// mark after exactly six digits (0 for none).
struct TextScan {
  uint32_t digits;
  uint32_t digit_count;
  uint32_t detected_type;
};

// The full form "HH?MM?SS?FF", ended by a character that ends a scan: the
// text written with TC_FULL and TC_SEPARATORS. Read directly, it gives the
// same fields and type mark as a scan.
struct FullForm {
  NamedFields fields;
  uint32_t detected_type;
};
bool ScanFullForm(const char* text, uint32_t tctype, FullForm& form);

// Reads at most 15 characters, up to the first that ends the scan.
TextScan ScanText(const char* text);

// The fields of a scanned text. `row` is the effective type's row (nullptr
// without one); it converts the fraction of a millisecond form.
NamedFields TextFields(const TextScan& scan, const SumRow* row, uint32_t tctype);

// BCD form. Stores the masked copy of the four bytes back into them.
NamedFields ReadBcd(char* bytes, uint32_t tctype);

// Byte form, read up to the first byte above 60.
NamedFields ReadBytes(const char* bytes, uint32_t tctype);

// Packed form, standard or shifted layout, always in the order hours,
// minutes, seconds, frames.
NamedFields ReadPacked(const char* word, uint32_t tctype);

// The fields of a digit accumulator of four pairs, pair 1 in the top byte.
// A pair is worth 10 x its upper four bits + its lower four bits.
NamedFields FieldsFromPairs(uint32_t pairs, uint32_t tctype);

// The frame count of the fields by the row's weights, before frame pairs
// and video fields.
uint32_t SumFields(const NamedFields& fields, const SumRow& row);

}  // namespace tcconv

#endif  // TCCONV_SRC_FROM_TIMECODE_READERS_H
