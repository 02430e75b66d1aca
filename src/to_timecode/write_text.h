// The text writer of tc2String: 1 to 13 characters and a NUL, nothing
// after it.
#ifndef TCCONV_SRC_TO_TIMECODE_WRITE_TEXT_H
#define TCCONV_SRC_TO_TIMECODE_WRITE_TEXT_H

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

#include "types/timecode_fields.h"
#include "types/type_word.h"

namespace tcconv {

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

// The longest text is the full form with separators, "HH:MM:SS;FF", a
// space and the letter, then the NUL: the caller's buffer.
inline constexpr uint32_t kLongestText = 11 + 2;
static_assert(kLongestText + 1 == TCCONV_TEXT_SIZE);

inline void PutPair(char* p, uint32_t value) {
  std::memcpy(p, &kDigitPairs[value], 2);
}

// Lays out the full form, "HH:MM:SS;FF" or "HHMMSSFF", then the suffix and
// the NUL, at `text`; returns the length without the NUL. `separator` is
// the type separator and `letter` the type letter.
[[gnu::always_inline]] inline uint32_t LayOutFull(TimecodeFields fields,
                                                  char separator, char letter,
                                                  uint32_t tctype, char* text) {
  uint32_t length;
  if (HasFlag(tctype, TC_SEPARATORS)) {
    PutPair(text, fields.p0);
    text[2] = ':';
    PutPair(text + 3, fields.p1);
    text[5] = ':';
    PutPair(text + 6, fields.p2);
    text[8] = HasFlag(tctype, TC_COLONS) ? ':' : separator;
    PutPair(text + 9, fields.p3);
    length = 11;
  } else {
    PutPair(text, fields.p0);
    PutPair(text + 2, fields.p1);
    PutPair(text + 4, fields.p2);
    PutPair(text + 6, fields.p3);
    length = 8;
  }
  if (HasFlag(tctype, TC_SUFFIX)) {
    text[length] = ' ';
    text[length + 1] = letter;
    length += 2;
  }
  text[length] = '\0';
  return length;
}

// Without TC_FULL leading zero fields are left out, the first field kept
// loses its leading zero when it is below 10, and when all four are zero
// the text is the last field alone, with no separator.
[[gnu::always_inline]] inline void WriteShortText(TimecodeFields fields,
                                                  char separator, char letter,
                                                  uint32_t tctype, char* out) {
  const bool separators = HasFlag(tctype, TC_SEPARATORS);
  const char last_separator = HasFlag(tctype, TC_COLONS) ? ':' : separator;
  char* p = out;
  bool leading = true;
  // One field and the separator after it; `after` is 0 after the last.
  const auto put = [&](uint32_t value, char after) {
    if (leading && value < 10) {
      *p++ = static_cast<char>('0' + value);
    } else {
      PutPair(p, value);
      p += 2;
    }
    leading = false;
    if (separators && after != 0) *p++ = after;
  };
  uint32_t first = 3;
  if (fields.p0 != 0) {
    first = 0;
  } else if (fields.p1 != 0) {
    first = 1;
  } else if (fields.p2 != 0) {
    first = 2;
  }
  switch (first) {
    case 0:
      put(fields.p0, ':');
      [[fallthrough]];
    case 1:
      put(fields.p1, ':');
      [[fallthrough]];
    case 2:
      put(fields.p2, last_separator);
      [[fallthrough]];
    default:
      put(fields.p3, 0);
  }
  if (HasFlag(tctype, TC_SUFFIX)) {
    p[0] = ' ';
    p[1] = letter;
    p += 2;
  }
  *p = '\0';
}

[[gnu::always_inline]] inline void WriteText(TimecodeFields fields,
                                             char separator, char letter,
                                             uint32_t tctype, char* out) {
  if (HasFlag(tctype, TC_FULL)) {
    LayOutFull(fields, separator, letter, tctype, out);
  } else {
    WriteShortText(fields, separator, letter, tctype, out);
  }
}

}  // namespace tcconv

#endif  // TCCONV_SRC_TO_TIMECODE_WRITE_TEXT_H
