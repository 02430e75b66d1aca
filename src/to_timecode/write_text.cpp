#include <array>
#include <bit>
#include <cstring>

#include "to_timecode/writers.h"
#include "types/type_word.h"

namespace tcconv {
namespace {

// Both characters of every 8-bit field value, tens first, as they lie in
// memory: the tens character is '0' plus value / 10 and the units character
// '0' plus value % 10, so a value of 100 or more (IRIG hundredths only) has
// a tens character past '9'.
constexpr std::array<uint16_t, 256> BuildDigitPairs() {
  std::array<uint16_t, 256> pairs{};
  for (uint32_t v = 0; v < 256; ++v) {
    const uint32_t tens = '0' + v / 10;
    const uint32_t units = '0' + v % 10;
    pairs[v] = static_cast<uint16_t>(std::endian::native == std::endian::little
                                         ? tens | units << 8
                                         : tens << 8 | units);
  }
  return pairs;
}
inline constexpr std::array<uint16_t, 256> kDigitPairs = BuildDigitPairs();

// Copies n bytes, 1 <= n <= 16, with at most two overlapping fixed-size
// moves, and writes nothing outside [dst, dst + n).
void CopyShort(char* dst, const char* src, uint32_t n) {
  if (n >= 8) {
    std::memcpy(dst, src, 8);
    std::memcpy(dst + n - 8, src + n - 8, 8);
  } else if (n >= 4) {
    std::memcpy(dst, src, 4);
    std::memcpy(dst + n - 4, src + n - 4, 4);
  } else if (n >= 2) {
    std::memcpy(dst, src, 2);
    std::memcpy(dst + n - 2, src + n - 2, 2);
  } else {
    *dst = *src;
  }
}

// Without TC_FULL the text starts at the first non-zero position; when all
// four fields are zero it is the last position alone.
uint32_t FirstPosition(const TimecodeFields& fields) {
  if (fields.at[0] != 0) return 0;
  if (fields.at[1] != 0) return 1;
  if (fields.at[2] != 0) return 2;
  return 3;
}

void PutPair(char* p, uint8_t value) { std::memcpy(p, &kDigitPairs[value], 2); }

// Lays out the full form, "HH:MM:SS;FF" or "HHMMSSFF", then the suffix and
// the NUL, at `text`; returns the length without the NUL.
[[gnu::always_inline]] inline uint32_t LayOutFull(const TimecodeFields& fields, const SplitRow& row,
                    uint32_t tctype, char* text) {
  uint32_t length;
  if (HasFlag(tctype, TC_SEPARATORS)) {
    PutPair(text, fields.at[0]);
    text[2] = ':';
    PutPair(text + 3, fields.at[1]);
    text[5] = ':';
    PutPair(text + 6, fields.at[2]);
    text[8] = HasFlag(tctype, TC_COLONS) ? ':' : row.separator;
    PutPair(text + 9, fields.at[3]);
    length = 11;
  } else {
    PutPair(text, fields.at[0]);
    PutPair(text + 2, fields.at[1]);
    PutPair(text + 4, fields.at[2]);
    PutPair(text + 6, fields.at[3]);
    length = 8;
  }
  if (HasFlag(tctype, TC_SUFFIX)) {
    text[length] = ' ';
    text[length + 1] = row.letter;
    length += 2;
  }
  text[length] = '\0';
  return length;
}

}  // namespace

void WriteText(const TimecodeFields& fields, const SplitRow& row,
               uint32_t tctype, char* out) {
  // With TC_FULL the full form is the text, written in place.
  if (HasFlag(tctype, TC_FULL)) {
    LayOutFull(fields, row, tctype, out);
    return;
  }
  // Otherwise the text is a tail of the full form: leading zero fields are
  // left out, and the first field kept loses its leading zero when it is
  // below 10.
  char text[16];
  const uint32_t length = LayOutFull(fields, row, tctype, text);
  const uint32_t k = FirstPosition(fields);
  const uint32_t field_width = HasFlag(tctype, TC_SEPARATORS) ? 3 : 2;
  const uint32_t start = k * field_width + (fields.at[k] < 10 ? 1 : 0);
  CopyShort(out, text + start, length + 1 - start);
}

}  // namespace tcconv
