// The BCD, byte and packed writers of tc2String: exactly four bytes each.
// None masks, tests or clamps a field.
#ifndef TCCONV_SRC_TO_TIMECODE_WRITE_BINARY_H
#define TCCONV_SRC_TO_TIMECODE_WRITE_BINARY_H

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

#include "types/timecode_fields.h"
#include "types/type_word.h"

namespace tcconv {

// The four positions in address order, position 0 first.
inline void StoreFourBytes(uint32_t packed, char* out) {
  if constexpr (std::endian::native == std::endian::big)
    packed = __builtin_bswap32(packed);
  std::memcpy(out, &packed, sizeof packed);
}

// Two BCD digits of every 8-bit value, truncated to 8 bits: 59 becomes
// 0x59, 100 becomes 0xA0, and from 160 up the tens digit wraps past the top
// of the byte.
constexpr std::array<uint8_t, 256> BuildBcdBytes() {
  std::array<uint8_t, 256> bytes{};
  for (uint32_t v = 0; v < 256; ++v)
    bytes[v] = static_cast<uint8_t>((v / 10) * 16 + v % 10);
  return bytes;
}
inline constexpr std::array<uint8_t, 256> kBcdBytes = BuildBcdBytes();
static_assert(kBcdBytes[59] == 0x59 && kBcdBytes[102] == 0xA2 &&
              kBcdBytes[200] == 0x40);

inline constexpr uint32_t kBcdDropFlag = 0x40;
inline constexpr uint32_t kBcdColorFlag = 0x80;

inline void WriteBcd(TimecodeFields fields, uint32_t tctype, char* out) {
  uint32_t bcd = uint32_t{kBcdBytes[fields.p0]} |
                 uint32_t{kBcdBytes[fields.p1]} << 8 |
                 uint32_t{kBcdBytes[fields.p2]} << 16 |
                 uint32_t{kBcdBytes[fields.p3]} << 24;
  // Both flags go into byte 0, whatever field stands there. The drop-frame
  // flag follows the bit of value 4 of the type code, not equality with
  // 29.97 drop frame.
  if (HasFlag(tctype, TC_BCD_DROP_BIT) && (TypeCode(tctype) & 4u) != 0)
    bcd |= kBcdDropFlag;
  if (HasFlag(tctype, TC_BCD_COLOR_BIT)) bcd |= kBcdColorFlag;
  StoreFourBytes(bcd, out);
}

inline void WriteBytes(TimecodeFields fields, char* out) {
  StoreFourBytes(fields.p0 | fields.p1 << 8 | fields.p2 << 16 | fields.p3 << 24,
                 out);
}

// The standard layout: frames in bits 0-5, seconds 6-11, the marker bit
// 12, minutes 13-18, hours 19-23, the drop-frame bit 24, and bits 25-31
// outside. The shifted layout is the same moved up by 7 bits, with bits 0-6
// outside and the drop-frame bit at 31.
inline constexpr uint32_t kPackedMarker = 0x00001000u;
inline constexpr uint32_t kPackedDropFrame = 0x01000000u;
inline constexpr uint32_t kPackedOutside = 0xFE000000u;
inline constexpr uint32_t kShiftedMarker = kPackedMarker << 7;
inline constexpr uint32_t kShiftedDropFrame = kPackedDropFrame << 7;
inline constexpr uint32_t kShiftedOutside = 0x0000007Fu;

inline void WritePacked(TimecodeFields fields, uint32_t tctype, char* out) {
  // Fields are not masked to their widths: a wide value spills into the
  // bits above it, and in the shifted layout past bit 31 it is lost.
  const uint32_t standard =
      fields.p0 << 19 | fields.p1 << 13 | fields.p2 << 6 | fields.p3;
  const bool shifted = HasFlag(tctype, TC_PACKED_SHIFTED);
  uint32_t word =
      shifted ? standard << 7 | kShiftedMarker : standard | kPackedMarker;
  if (HasFlag(tctype, TC_PACKED_MERGE)) {
    uint32_t previous;
    std::memcpy(&previous, out, sizeof previous);
    word |= previous & (shifted ? kShiftedOutside : kPackedOutside);
  }
  if (TypeCode(tctype) == TC_TYPE_DF)
    word |= shifted ? kShiftedDropFrame : kPackedDropFrame;
  std::memcpy(out, &word, sizeof word);
}

}  // namespace tcconv

#endif  // TCCONV_SRC_TO_TIMECODE_WRITE_BINARY_H
