#include "to_timecode/writers.h"
#include "types/type_word.h"

namespace tcconv {
namespace {

// Both digits of a field: tens then units. A value of 100 or more (IRIG
// hundredths only) puts a character past '9' in the tens place.
char* PutTwoDigits(char* p, uint32_t value) {
  p[0] = static_cast<char>('0' + value / 10);
  p[1] = static_cast<char>('0' + value % 10);
  return p + 2;
}

// Without TC_FULL the text starts at the first non-zero position; when all
// four fields are zero it is the last position alone.
uint32_t FirstPosition(const TimecodeFields& fields) {
  for (uint32_t k = 0; k < 3; ++k)
    if (fields.at[k] != 0) return k;
  return 3;
}

}  // namespace

void WriteText(const TimecodeFields& fields, const SplitRow& row,
               uint32_t tctype, char* out) {
  const bool full = HasFlag(tctype, TC_FULL);
  const bool separators = HasFlag(tctype, TC_SEPARATORS);
  const char last_separator = HasFlag(tctype, TC_COLONS) ? ':' : row.separator;

  char* p = out;
  uint32_t k = 0;
  if (!full) {
    k = FirstPosition(fields);
    // The leading field drops its leading zero.
    if (fields.at[k] < 10) {
      *p++ = static_cast<char>('0' + fields.at[k]);
    } else {
      p = PutTwoDigits(p, fields.at[k]);
    }
    if (separators && k < 3) *p++ = k == 2 ? last_separator : ':';
    ++k;
  }
  for (; k < 4; ++k) {
    p = PutTwoDigits(p, fields.at[k]);
    if (separators && k < 3) *p++ = k == 2 ? last_separator : ':';
  }
  if (HasFlag(tctype, TC_SUFFIX)) {
    *p++ = ' ';
    *p++ = row.letter;
  }
  *p = '\0';
}

}  // namespace tcconv
