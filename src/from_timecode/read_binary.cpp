#include <cstring>

#include "from_timecode/readers.h"
#include "types/type_word.h"

namespace tcconv {
namespace {

// The types whose hours byte keeps its bit 6 as a digit bit in the BCD
// form: no drop-frame flag is expected there.
constexpr bool KeepsBit6OfByte0(uint32_t code) {
  return code == TC_TYPE_PAL_720P || code == TC_TYPE_DF_720P ||
         code == TC_TYPE_DF_720P_B || code == TC_TYPE_NDF_720P ||
         code == TC_TYPE_HUNDREDTHS;
}

inline constexpr uint8_t kKeepTensAndUnits = 0x3F;  // drops bits 6 and 7
inline constexpr uint8_t kKeepDigits = 0x7F;        // drops bit 7

inline constexpr int8_t kLargestByteField = 60;

}  // namespace

NamedFields FieldsFromPairs(uint32_t pairs, uint32_t tctype) {
  uint32_t value[4];
  for (uint32_t k = 0; k < 4; ++k) {
    const uint32_t pair = (pairs >> (24 - 8 * k)) & 0xFFu;
    value[k] = 10 * (pair >> 4) + (pair & 0xFu);
  }
  if (HasFlag(tctype, TC_REVERSE)) return {value[3], value[2], value[1], value[0]};
  return {value[0], value[1], value[2], value[3]};
}

NamedFields ReadBcd(char* bytes, uint32_t tctype) {
  uint8_t b[4];
  std::memcpy(b, bytes, sizeof b);
  // One byte loses its flag bits; with frame pairs it is the frames byte.
  uint32_t masked = 0;
  uint8_t keep = kKeepTensAndUnits;
  if (HasFlag(tctype, TC_FRAME_PAIRS)) {
    masked = HasFlag(tctype, TC_REVERSE) ? 0 : 3;
  } else if (KeepsBit6OfByte0(TypeCode(tctype))) {
    keep = kKeepDigits;
  }
  b[masked] &= keep;
  // Callers rely on this write-back to clear the flag bits of their copy.
  std::memcpy(bytes, b, sizeof b);

  uint32_t pairs = 0;
  for (const uint8_t byte : b) pairs = (pairs << 8) | (byte & kKeepDigits);
  return FieldsFromPairs(pairs, tctype);
}

NamedFields ReadBytes(const char* bytes, uint32_t tctype) {
  uint32_t pairs = 0;
  for (uint32_t k = 0; k < 4; ++k) {
    // Compared signed: 0x80-0xFF are negative and do not stop the reading.
    const auto v = static_cast<int8_t>(bytes[k]);
    if (v > kLargestByteField) break;
    // The BCD byte of v for 0-60; a negative v subtracts, carried into the
    // pairs above it modulo 2^32.
    const int32_t tens = v / 10;
    const int32_t units = v - 10 * tens;
    pairs = pairs * 256 + static_cast<uint32_t>(16 * tens + units);
  }
  return FieldsFromPairs(pairs, tctype);
}

NamedFields ReadPacked(const char* word, uint32_t tctype) {
  uint32_t w;
  std::memcpy(&w, word, sizeof w);
  if (HasFlag(tctype, TC_PACKED_SHIFTED)) w >>= 7;
  // The marker bit 12 and bits 24-31 are ignored.
  return {(w >> 19) & 0x1Fu, (w >> 13) & 0x3Fu, (w >> 6) & 0x3Fu, w & 0x3Fu};
}

}  // namespace tcconv
