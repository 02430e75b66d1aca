#include <cstring>

#include "to_timecode/writers.h"
#include "types/type_word.h"

namespace tcconv {
namespace {

inline constexpr uint8_t kBcdDropFlag = 0x40;
inline constexpr uint8_t kBcdColorFlag = 0x80;

// Two BCD digits, truncated to 8 bits: 59 becomes 0x59, 100 becomes 0xA0,
// and from 160 up the tens digit wraps past the top of the byte.
uint8_t ToBcd(uint8_t value) {
  return static_cast<uint8_t>((value / 10) * 16 + value % 10);
}

// The two packed layouts: field shifts, marker bit, drop-frame bit and the
// bits outside the layout that a merge keeps from the caller's word.
struct PackedLayout {
  uint32_t shift0, shift1, shift2, shift3;
  uint32_t marker, drop_frame, outside;
};
inline constexpr PackedLayout kStandardLayout = {19, 13, 6, 0, 0x00001000u,
                                                 0x01000000u, 0xFE000000u};
inline constexpr PackedLayout kShiftedLayout = {26, 20, 13, 7, 0x00080000u,
                                                0x80000000u, 0x0000007Fu};

}  // namespace

void WriteBcd(const TimecodeFields& fields, uint32_t tctype, char* out) {
  uint8_t bytes[4] = {ToBcd(fields.at[0]), ToBcd(fields.at[1]),
                      ToBcd(fields.at[2]), ToBcd(fields.at[3])};
  // The drop-frame flag follows the bit of value 4 of the type code, not
  // equality with type 4.
  if (HasFlag(tctype, TC_BCD_DROP_BIT) && (TypeCode(tctype) & 4u) != 0)
    bytes[0] |= kBcdDropFlag;
  if (HasFlag(tctype, TC_BCD_COLOR_BIT)) bytes[0] |= kBcdColorFlag;
  std::memcpy(out, bytes, sizeof bytes);
}

void WriteBytes(const TimecodeFields& fields, char* out) {
  std::memcpy(out, fields.at, sizeof fields.at);
}

void WritePacked(const TimecodeFields& fields, uint32_t tctype, char* out) {
  const PackedLayout& layout =
      HasFlag(tctype, TC_PACKED_SHIFTED) ? kShiftedLayout : kStandardLayout;
  // Fields are not masked to their widths: a wide value spills into the
  // bits above it, and in the shifted layout past bit 31 it is lost.
  uint32_t word = (uint32_t{fields.at[0]} << layout.shift0) |
                  (uint32_t{fields.at[1]} << layout.shift1) |
                  (uint32_t{fields.at[2]} << layout.shift2) |
                  (uint32_t{fields.at[3]} << layout.shift3) | layout.marker;
  if (HasFlag(tctype, TC_PACKED_MERGE)) {
    uint32_t previous;
    std::memcpy(&previous, out, sizeof previous);
    word |= previous & layout.outside;
  }
  if (TypeCode(tctype) == TC_TYPE_DF) word |= layout.drop_frame;
  std::memcpy(out, &word, sizeof word);
}

}  // namespace tcconv
