// The readers of tc2Frame. The text, BCD and byte readers turn their
// encoding into the values of four digit pairs in one word, pair 1 in the
// top byte, in the order they stand; the packed reader gives named fields.
#ifndef TCCONV_SRC_FROM_TIMECODE_READERS_H
#define TCCONV_SRC_FROM_TIMECODE_READERS_H

#include <cstdint>
#include <cstring>

#include "types/timecode_fields.h"
#include "types/type_word.h"

namespace tcconv {

// The values of the four digit pairs of an accumulator, pair 1 in the top
// byte. A pair is worth 10 x its upper four bits + its lower four bits,
// which is the pair less 6 x its upper four bits: at most 90 is taken from
// a byte that is at least as large, so no byte borrows from the next, and
// every value, at most 165, keeps its byte.
constexpr uint32_t PairValues(uint32_t pairs) {
  return pairs - 6 * ((pairs >> 4) & 0x0F0F0F0Fu);
}
static_assert(PairValues(0x01595999u) == 0x013B3B63u);
static_assert(PairValues(0xFF1A0000u) == 0xA5140000u);

// What a read of the text form found: the pair values of its first eight
// digits, right-aligned (missing leading digits are 0); whether it is the
// millisecond form (exactly nine digits); and the type named by a type
// mark after exactly six digits, 0 for none.
struct TextRead {
  uint32_t values;
  bool millisecond_form;
  uint32_t detected_type;
};

// The text written with TC_FULL and TC_SEPARATORS, "HH?MM?SS?FF", or its
// millisecond form "HH?MM?SS?mmm", ended by a character that ends a scan.
// Read directly, it gives what a scan gives. Returns false for any other
// text, having read no character past the first that does not fit.
bool ReadFullText(const char* text, TextRead& read);

// Any text: at most 15 characters, up to the first that ends the scan.
TextRead ScanText(const char* text);

// BCD form. Stores the masked copy of the four bytes back into them.
uint32_t ReadBcd(char* bytes, uint32_t tctype);

// Byte form, read up to the first byte above 60.
uint32_t ReadBytes(const char* bytes);

// Byte form whose four bytes are each 0 to 60, the bytes that no stop
// and no negative amount touches: read as they stand, they give what
// ReadBytes gives. One test of all four; false for any other bytes.
[[gnu::always_inline]] inline bool AreSmallBytes(const char* bytes) {
  uint32_t word;
  std::memcpy(&word, bytes, sizeof word);
  // Adding 0x43 sets the top bit of a byte of 61 to 127 and carries out of
  // none of them; a byte of 128 or more has the top bit already.
  return (((word + 0x43434343u) | word) & 0x80808080u) == 0;
}

// Packed form, standard or shifted layout, always in the order hours,
// minutes, seconds, frames.
NamedFields ReadPacked(const char* word, uint32_t tctype);

// Pair values in reading order, pair 1 in the top byte, as named fields:
// under TC_REVERSE the text, BCD and byte forms hold frames first.
[[gnu::always_inline]] inline NamedFields FieldsInOrder(uint32_t values,
                                                        uint32_t tctype) {
  if (HasFlag(tctype, TC_REVERSE)) values = __builtin_bswap32(values);
  return {values >> 24, (values >> 16) & 0xFFu, (values >> 8) & 0xFFu,
          values & 0xFFu};
}

}  // namespace tcconv

#endif  // TCCONV_SRC_FROM_TIMECODE_READERS_H
