#include <array>
#include <cstring>

#include "to_timecode/writers.h"
#include "types/type_word.h"

namespace tcconv {
namespace {

// Both characters of every 8-bit field value: the tens character is '0'
// plus value / 10 and the units character '0' plus value % 10, so a value
// of 100 or more (IRIG hundredths only) has a tens character past '9'.
constexpr std::array<char, 512> BuildDigitPairs() {
  std::array<char, 512> pairs{};
  for (uint32_t v = 0; v < 256; ++v) {
    pairs[2 * v] = static_cast<char>('0' + v / 10);
    pairs[2 * v + 1] = static_cast<char>('0' + v % 10);
  }
  return pairs;
}
inline constexpr std::array<char, 512> kDigitPairs = BuildDigitPairs();
static_assert(kDigitPairs[2 * 59] == '5' && kDigitPairs[2 * 59 + 1] == '9' &&
              kDigitPairs[2 * 100] == ':');

void PutField(char* p, uint8_t value) {
  std::memcpy(p, &kDigitPairs[2u * value], 2);
}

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

}  // namespace

void WriteText(const TimecodeFields& fields, const SplitRow& row,
               uint32_t tctype, char* out) {
  // The text is always a tail of the full form, so the full form is laid
  // out first and its tail copied: "HH:MM:SS;FF L" or "HHMMSSFF L".
  char text[16];
  uint32_t length;
  if (HasFlag(tctype, TC_SEPARATORS)) {
    PutField(text, fields.at[0]);
    text[2] = ':';
    PutField(text + 3, fields.at[1]);
    text[5] = ':';
    PutField(text + 6, fields.at[2]);
    text[8] = HasFlag(tctype, TC_COLONS) ? ':' : row.separator;
    PutField(text + 9, fields.at[3]);
    length = 11;
  } else {
    PutField(text, fields.at[0]);
    PutField(text + 2, fields.at[1]);
    PutField(text + 4, fields.at[2]);
    PutField(text + 6, fields.at[3]);
    length = 8;
  }
  if (HasFlag(tctype, TC_SUFFIX)) {
    text[length] = ' ';
    text[length + 1] = row.letter;
    length += 2;
  }
  text[length] = '\0';

  uint32_t start = 0;
  if (!HasFlag(tctype, TC_FULL)) {
    // Leading zero fields are left out, and the first field kept loses its
    // leading zero when it is below 10.
    const uint32_t k = FirstPosition(fields);
    const uint32_t field_width = HasFlag(tctype, TC_SEPARATORS) ? 3 : 2;
    start = k * field_width + (fields.at[k] < 10 ? 1 : 0);
  }
  CopyShort(out, text + start, length + 1 - start);
}

}  // namespace tcconv
